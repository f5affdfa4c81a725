/*
 * Keeps one entry per widget, pairing its layout item with its optional separator, spacing and
 * place. A single arrange pass serves heightForWidth, sizeHint and setGeometry. It breaks the
 * entries into lines by width, gives each line's free width out, centres the items of a line
 * vertically and offsets everything into the content area. setGeometry then shows only the
 * separators that arrange placed between two widgets.
 */
#include "FlowLayout.h"

#include <QWidget>

#include <algorithm>

namespace duvuved {

namespace {

// A hidden separator still counts at its own width: hiding it is the layout's doing.
int separatorWidth(const QLayoutItem *separator)
{
    const QWidget *widget = separator->widget();
    if (!widget)
        return separator->sizeHint().width();
    return std::clamp(widget->sizeHint().width(), widget->minimumWidth(), widget->maximumWidth());
}

int itemHeight(const QLayoutItem *item, int width)
{
    const int height =
        item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
    // The upper bound is raised to at least the minimum, because std::clamp must not get a maximum
    // below its minimum.
    return std::clamp(height, item->minimumSize().height(),
                      std::max(item->minimumSize().height(), item->maximumSize().height()));
}

} // namespace

FlowLayout::FlowLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // Deletes every item, widget items and separator items alike; deleting an item leaves its
    // widget to its parent.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addWidget(QWidget *widget, const Spacing &spacing, Place place)
{
    // The separator goes into the item list before its widget, so itemAt returns it first.
    addChildWidget(widget);
    auto *item = new QWidgetItemV2(widget);
    QLayoutItem *separator = nullptr;
    if (spacing.separator) {
        addChildWidget(spacing.separator);
        separator = new QWidgetItemV2(spacing.separator);
        m_items.append(separator);
    }
    m_items.append(item);
    m_entries.append({item, separator, spacing, place});
    invalidate();
}

void FlowLayout::setLineSpacing(int spacing)
{
    m_lineSpacing = spacing;
    invalidate();
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    m_entries.append({item, nullptr, Spacing{0, nullptr, 0}, Place::Normal});
    invalidate();
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    // The taken item is either an entry's widget, which removes the entry, or its separator, which
    // the entry loses while it keeps its widget.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].item == item) {
            m_entries.removeAt(i);
            break;
        }
        if (m_entries[i].separator == item) {
            m_entries[i].separator = nullptr;
            m_entries[i].spacing.separator = nullptr;
            break;
        }
    }
    invalidate();
    return item;
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

int FlowLayout::arrange(const QRect &area, QList<Placed> *placed, int *lines) const
{
    const QRect inner = area.marginsRemoved(contentsMargins());
    // A negative width left after the margins counts as no room.
    const int room = std::max(0, inner.width());
    QList<QList<Placed>> rows;
    int x = 0;
    for (const Entry &entry : m_entries) {
        if (entry.item->isEmpty())
            continue;
        const int least = entry.item->minimumSize().width();
        // As wide as it would like, within the line, never below its minimum.
        const int width = std::max(least, std::min(entry.item->sizeHint().width(), room));
        const int separator =
            entry.separator ? separatorWidth(entry.separator) + entry.spacing.separatorGap : 0;
        const int lead = entry.spacing.gap + separator;
        // A new line starts only when the current line already holds a widget, so a widget wider
        // than the room still gets a line of its own.
        if (rows.isEmpty() || (!rows.last().isEmpty() && x + lead + width > room)) {
            rows.append(QList<Placed>());
            x = 0;
        }
        Placed p{&entry, {}, {}};
        // The gap and separator come only between widgets of one line; the first widget of a line
        // starts at x 0 and keeps a null separator rect.
        if (!rows.last().isEmpty()) {
            if (entry.separator) {
                const int sx = x + entry.spacing.gap;
                p.separatorRect = QRect(sx, 0, separatorWidth(entry.separator), 0);
            }
            x += lead;
        }
        p.rect = QRect(x, 0, width, 0);
        x += width;
        rows.last().append(p);
    }

    int y = inner.top();
    for (QList<Placed> &row : rows) {
        // The free width goes to the expanding widget, or before the first trailing one.
        const int free = std::max(0, room - row.last().rect.right() - 1);
        int from = -1;
        int grow = 0;
        // Only the first expanding widget grows, up to its maximum width, and everything after it
        // moves by that amount.
        for (qsizetype i = 0; i < row.size() && from < 0; ++i)
            if (row[i].entry->place == Place::Expanding) {
                from = int(i) + 1;
                grow = std::min(free, std::max(0, row[i].entry->item->maximumSize().width() -
                                                      row[i].rect.width()));
                row[i].rect.setWidth(row[i].rect.width() + grow);
            }
        // With no expanding widget, all the free width goes before the first trailing widget,
        // pushing it and the widgets after it to the right edge. With neither kind, nothing moves.
        if (from < 0) {
            for (qsizetype i = 0; i < row.size() && from < 0; ++i)
                if (row[i].entry->place == Place::Trailing)
                    from = int(i);
            grow = free;
        }
        if (from >= 0)
            for (qsizetype i = from; i < row.size(); ++i) {
                row[i].rect.translate(grow, 0);
                row[i].separatorRect.translate(grow, 0);
            }

        int height = 0;
        for (const Placed &p : row)
            height = std::max(height, itemHeight(p.entry->item, p.rect.width()));
        for (Placed &p : row) {
            // Shorter items are centred in the line, while separators span its full height.
            const int h = std::min(height, itemHeight(p.entry->item, p.rect.width()));
            p.rect = QRect(inner.left() + p.rect.left(), y + (height - h) / 2, p.rect.width(), h);
            if (!p.separatorRect.isNull())
                p.separatorRect = QRect(inner.left() + p.separatorRect.left(), y,
                                        p.separatorRect.width(), height);
            if (placed)
                placed->append(p);
        }
        y += height + m_lineSpacing;
    }
    // Removes the line spacing added after the last line.
    if (!rows.isEmpty())
        y -= m_lineSpacing;
    if (lines)
        *lines = int(rows.size());
    // The height of the lines plus the top and bottom margins; an empty layout gives only the
    // margins.
    return y - inner.top() + contentsMargins().top() + contentsMargins().bottom();
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), nullptr, nullptr);
}

QSize FlowLayout::minimumSize() const
{
    QSize least;
    for (const Entry &entry : m_entries)
        if (!entry.item->isEmpty())
            least = least.expandedTo(entry.item->minimumSize());
    const QMargins m = contentsMargins();
    return least + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // Everything on one line.
    int width = 0;
    bool first = true;
    for (const Entry &entry : m_entries) {
        if (entry.item->isEmpty())
            continue;
        if (!first)
            width += entry.spacing.gap +
                     (entry.separator ? separatorWidth(entry.separator) + entry.spacing.separatorGap
                                      : 0);
        width += entry.item->sizeHint().width();
        first = false;
    }
    const QMargins m = contentsMargins();
    width += m.left() + m.right();
    return {width, heightForWidth(width)};
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    QList<Placed> placed;
    arrange(rect, &placed, &m_lineCount);
    // A separator shows only between two widgets of one line.
    QList<const QLayoutItem *> shown;
    for (const Placed &p : placed)
        if (p.entry->separator && !p.separatorRect.isNull())
            shown.append(p.entry->separator);
    for (const Entry &entry : m_entries) {
        if (!entry.separator || !entry.separator->widget())
            continue;
        QWidget *separator = entry.separator->widget();
        const bool show = shown.contains(entry.separator);
        // Visibility changes only where it differs from what is wanted.
        if (separator->isHidden() == show)
            separator->setVisible(show);
    }
    for (const Placed &p : placed) {
        p.entry->item->setGeometry(p.rect);
        if (p.entry->separator && !p.separatorRect.isNull())
            p.entry->separator->setGeometry(p.separatorRect);
    }
}

} // namespace duvuved
