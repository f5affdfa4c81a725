#pragma once

#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace duvuved {

class Messages;
class VersionChip;
class WorkflowStepper;

// Head of the expanded side panel: the product title with the language menu beside it and the
// version at the right, then the workflow stepper.
class PanelHeader : public QWidget
{
    Q_OBJECT
public:
    explicit PanelHeader(const Messages &messages, QWidget *parent = nullptr);

    // Places the language menu 8 px right of the title; replaces (and deletes) an earlier one.
    void setLanguageMenu(QWidget *languageMenu);
    QWidget *languageMenu() const { return m_languageMenu; }

    QLabel *title() const { return m_title; }
    VersionChip *versionChip() const { return m_version; }
    WorkflowStepper *stepper() const { return m_stepper; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void retranslate();

    const Messages &m_messages;
    QHBoxLayout *m_titleRow;
    QLabel *m_title;
    QPointer<QWidget> m_languageMenu;
    VersionChip *m_version;
    WorkflowStepper *m_stepper;
};

} // namespace duvuved
