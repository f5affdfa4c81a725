#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace duvuved {

class Messages;

// A help button beside the zoom controls that toggles a popover listing the zoom keys.
// A click outside the popover or on its close button closes it.
class ZoomHelp : public QWidget
{
    Q_OBJECT
public:
    explicit ZoomHelp(const Messages &messages, QWidget *parent = nullptr);

    QToolButton *helpButton() const { return m_button; }
    QWidget *popover() const { return m_popover; }
    void togglePopover();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void retranslate();

    const Messages &m_messages;
    QToolButton *m_button;
    QWidget *m_popover;
    QLabel *m_title;
    QToolButton *m_close;
    QLabel *m_list;
};

} // namespace duvuved
