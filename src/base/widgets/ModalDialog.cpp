/*
 * Builds a modal dialog as one column: a title row with an optional glyph, a content area holding
 * one replaceable widget, and a right-aligned action row. setTitle and setTitleGlyph show or hide
 * the title labels and move the title's left margin, since the glyph label then carries the left
 * inset. The event override grows the window's height to what the layout needs at its current
 * width, on show and on each layout request while visible.
 */
#include "ModalDialog.h"

#include "Icons.h"
#include "LabelMargins.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace duvuved {

ModalDialog::ModalDialog(QWidget *parent) : QDialog(parent)
{
    setModal(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Theme::paper);
    setPalette(p);
    setAutoFillBackground(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    QFont f = m_title->font();
    f.setPixelSize(20);
    f.setWeight(QFont::Medium);
    m_title->setFont(f);
    setLabelMargins(m_title, QMargins(24, 16, 24, 16));
    m_title->setWordWrap(true);
    // Hidden until setTitle gives a non-empty title.
    m_title->hide();
    m_titleIcon = new QLabel(this);
    m_titleIcon->setContentsMargins(24, 0, 0, 0);
    m_titleIcon->hide();
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(0);
    titleRow->addWidget(m_titleIcon);
    // The title takes the row's spare width, so wrapped title text uses all of it.
    titleRow->addWidget(m_title, 1);
    column->addLayout(titleRow);

    m_contentLayout = new QVBoxLayout;
    m_contentLayout->setContentsMargins(24, 0, 24, 20);
    column->addLayout(m_contentLayout, 1);

    m_actions = new QHBoxLayout;
    m_actions->setContentsMargins(8, 8, 8, 8);
    m_actions->setSpacing(Theme::spacing);
    // The leading stretch pushes every added action button to the right end of the row.
    m_actions->addStretch(1);
    column->addLayout(m_actions);
}

QString ModalDialog::title() const
{
    return m_title->text();
}

void ModalDialog::setTitle(const QString &title)
{
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
    setWindowTitle(title);
}

void ModalDialog::setContent(QWidget *content)
{
    if (content == m_content)
        return;
    // Passing the current widget returns above, so it is never deleted here; any other earlier
    // content is.
    delete m_content;
    m_content = content;
    if (content)
        m_contentLayout->addWidget(content);
}

void ModalDialog::setTitleGlyph(const QString &glyph)
{
    m_titleGlyph = glyph;
    if (glyph.isEmpty()) {
        m_titleIcon->hide();
        setLabelMargins(m_title, QMargins(24, 16, 24, 16));
        return;
    }
    // With a glyph, the icon label carries the 24 px left inset, so the title keeps only
    // Theme::spacing between icon and text.
    setLabelMargins(m_title, QMargins(Theme::spacing, 16, 24, 16));
    m_titleIcon->setPixmap(Icons::pixmap(glyph, Theme::primary, 24, devicePixelRatioF()));
    m_titleIcon->show();
}

ActionButton *ModalDialog::addAction(const QString &text, ActionButton::Variant variant,
                                     const QColor &color, const QString &glyph)
{
    auto *button = new ActionButton(variant, color, glyph, this);
    button->setText(text);
    m_actions->addWidget(button);
    return button;
}

bool ModalDialog::event(QEvent *event)
{
    // Qt's own handling runs first, and its result is returned unchanged whatever resize follows.
    const bool handled = QDialog::event(event);
    // Qt keeps a window no smaller than its content's minimum, but wrapped text (a notice) needs
    // more height at the window's width than that minimum says. A hidden dialog is measured when
    // it shows: measuring its wrapped text at every change meanwhile costs for nothing.
    const bool changed = event->type() == QEvent::LayoutRequest && isVisible();
    if ((changed || event->type() == QEvent::Show) && layout() && layout()->hasHeightForWidth()) {
        const int needed = layout()->totalHeightForWidth(width());
        // Only grows: a dialog already taller than its content needs keeps its height.
        if (needed > height())
            resize(width(), needed);
    }
    return handled;
}

} // namespace duvuved
