/*
 * Keeps the full message and looks for a leading pictograph each time the message or font changes.
 * When one is found, only the rest of the text is shown, and a left margin one line tall plus a 4
 * px gap is kept free. paintEvent then draws the icon into that margin after QLabel has drawn the
 * text.
 */
#include "SymbolLabel.h"

#include "Icons.h"
#include "SymbolGlyph.h"

#include <QEvent>
#include <QPainter>

namespace duvuved {

namespace {

constexpr int kIconGap = 4;

} // namespace

SymbolLabel::SymbolLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void SymbolLabel::setMessage(const QString &message)
{
    setTextFormat(Qt::PlainText);
    m_message = message;
    apply();
}

void SymbolLabel::setRichMessage(const QString &html)
{
    setTextFormat(Qt::RichText);
    m_message = html;
    apply();
}

void SymbolLabel::apply()
{
    const std::optional<SymbolGlyph> symbol = SymbolGlyph::leading(m_message);
    m_icon = symbol ? symbol->iconName : QString();
    setContentsMargins(symbol ? iconSize() + kIconGap : 0, 0, 0, 0);
    setText(symbol ? symbol->rest : m_message);
    update();
}

int SymbolLabel::iconSize() const
{
    // The icon is one text line tall, so it follows the font, and a font change re-runs apply to
    // resize the margin.
    return fontMetrics().height();
}

void SymbolLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        apply();
    else if (event->type() == QEvent::PaletteChange)
        update();
}

void SymbolLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (m_icon.isEmpty())
        return;
    // The icon sits on the first line of the text, wherever the alignment puts that line.
    const int size = iconSize();
    const QRect box = rect();
    int textHeight = size;
    // With word wrap the text may span several lines, so the block's full height is used to find
    // where its first line starts. Without wrap, one icon-high line is assumed.
    if (wordWrap())
        textHeight = heightForWidth(box.width());
    int top = box.top();
    if (alignment() & Qt::AlignVCenter)
        top += (box.height() - textHeight) / 2;
    else if (alignment() & Qt::AlignBottom)
        top = box.bottom() + 1 - textHeight;
    QPainter painter(this);
    painter.drawPixmap(
        QPoint(0, std::max(0, top)),
        Icons::pixmap(m_icon, palette().color(foregroundRole()), size, devicePixelRatioF()));
}

} // namespace duvuved
