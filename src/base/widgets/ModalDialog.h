#pragma once

#include "ActionButton.h"
#include "Theme.h"

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace duvuved {

// A modal dialog with a title, a content area and a row of actions at the bottom right.
// Escape and a click on the window's close button reject it. The dialog grows to the height
// its content needs at its width whenever the content changes (a notice shown, an error line),
// so that nothing is pushed out of it.
class ModalDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ModalDialog(QWidget *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);
    // A Material icon before the title; empty removes it.
    void setTitleGlyph(const QString &glyph);
    QString titleGlyph() const { return m_titleGlyph; }
    // The content; replaces (and deletes) any earlier one.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }
    // Appends a button to the action row, in the order added.
    ActionButton *addAction(const QString &text,
                            ActionButton::Variant variant = ActionButton::Variant::Text,
                            const QColor &color = Theme::primary, const QString &glyph = {});

protected:
    bool event(QEvent *event) override;

private:
    QLabel *m_title;
    QLabel *m_titleIcon;
    QString m_titleGlyph;
    QVBoxLayout *m_contentLayout;
    QHBoxLayout *m_actions;
    QWidget *m_content = nullptr;
};

} // namespace duvuved
