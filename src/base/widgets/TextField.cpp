/*
 * Stacks a 12 px caption, a 16 px line edit and a 12 px word-wrapped help label in one column, 4
 * px apart. applyColors sets both small labels' palettes at construction and on every enabled
 * change. It switches them between the secondary and the disabled text colour.
 */
#include "TextField.h"

#include "LabelMargins.h"
#include "Theme.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace duvuved {

TextField::TextField(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    QFont small = m_label->font();
    small.setPixelSize(12);
    m_label->setFont(small);
    m_edit = new QLineEdit(this);
    QFont body = m_edit->font();
    body.setPixelSize(16);
    m_edit->setFont(body);
    m_edit->setMinimumHeight(36);
    m_edit->setTextMargins(6, 0, 6, 0);
    m_help = new QLabel(this);
    m_help->setTextFormat(Qt::PlainText);
    m_help->setFont(small);
    m_help->setWordWrap(true);
    setLabelMargins(m_help, QMargins(4, 0, 4, 0));
    // Hidden until setHelpText gets non-empty text, so an unused help row takes no space.
    m_help->hide();
    column->addWidget(m_label);
    column->addWidget(m_edit);
    column->addWidget(m_help);
    applyColors();
}

void TextField::setLabel(const QString &label)
{
    m_label->setText(label);
    // The label text also names the line edit for accessibility.
    m_edit->setAccessibleName(label);
}

void TextField::setPlaceholder(const QString &placeholder)
{
    m_edit->setPlaceholderText(placeholder);
}

void TextField::setHelpText(const QString &help)
{
    m_help->setText(help);
    m_help->setVisible(!help.isEmpty());
}

void TextField::applyColors()
{
    const bool enabled = isEnabled();
    for (QLabel *label : {m_label, m_help}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, enabled ? Theme::textSecondary : Theme::textDisabled);
        label->setPalette(p);
    }
}

void TextField::changeEvent(QEvent *event)
{
    // EnabledChange arrives once isEnabled() already gives the new state, so applyColors reads the
    // right value.
    if (event->type() == QEvent::EnabledChange)
        applyColors();
    QWidget::changeEvent(event);
}

} // namespace duvuved
