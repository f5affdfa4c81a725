/*
 * Draws one line of text, elided on the right at the current width. setText turns line breaks and
 * tabs into spaces. The size hint asks for the full text width, and the minimum asks for the first
 * few letters plus the ellipsis.
 */
#include "ElidedLabel.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace duvuved {

namespace {
// Letters kept before the ellipsis at the label's narrowest.
constexpr int kLeastLetters = 3;
} // namespace

ElidedLabel::ElidedLabel(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString &text)
{
    QString line = text;
    for (QChar &c : line)
        if (c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    // Compared after flattening, so a text that differs only in line breaks causes no relayout or
    // repaint.
    if (line == m_text)
        return;
    m_text = line;
    setAccessibleName(line);
    updateGeometry();
    update();
}

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(m_text, Qt::ElideRight, width());
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // One pixel more than the advance, so rounding never cuts the last letter.
    return {metrics.horizontalAdvance(m_text) + 1, metrics.height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int least = metrics.horizontalAdvance(m_text.left(kLeastLetters) + QChar(0x2026)) + 1;
    // Capped by the full width, so a short text such as "ab" never asks for a minimum wider than
    // its hint.
    return {std::min(least, sizeHint().width()), metrics.height()};
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

void ElidedLabel::changeEvent(QEvent *event)
{
    // A new font changes both size hints, so the layout is asked to fetch them again.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

} // namespace duvuved
