/*
 * Paints the summary as a single widget. setSummary turns a CoverSummary into cached lines: one
 * per row, one for the uncategorised cells when present, and a bold total. It also measures how
 * wide the amount and per-quadrat columns must be. paintEvent then draws the header and lines from
 * that cache without measuring again. The figure columns are right-aligned against the right edge,
 * the per-quadrat column exists only while the summary measures a quadrat, and the name column
 * takes the rest, elided. sizeHint depends on the widths and line count that setSummary leaves
 * behind.
 */
#include "SummaryTable.h"

#include "base/widgets/Theme.h"
#include "categories/CategoryColors.h"
#include "files/SummaryText.h"

#include <QPainter>

#include <algorithm>

namespace duvuved {

namespace {

constexpr int kBarHeight = 4;
constexpr int kColumnGap = 8;
// Diameter of the colour dot in pixels; the name column starts kDot + kColumnGap from the left so
// text clears it.
constexpr int kDot = 10;

} // namespace

SummaryTable::SummaryTable(QWidget *parent) : QWidget(parent)
{
    // A fixed vertical policy makes the layout give exactly the sizeHint height, one line per
    // entry plus the header.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SummaryTable::setSummary(const CoverSummary &summary, const QStringList &header,
                              const QString &uncategorised, const QString &total)
{
    m_summary = summary;
    m_header = header;
    m_lines.clear();
    // A row without a per-quadrat value gets an empty string, leaving that cell blank.
    const auto figure = [&](const std::optional<double> &value) {
        return value ? summaryPerQuadrat(summary, *value) : QString();
    };
    for (const SummaryRow &row : summary.rows) {
        // An invalid category colour falls back to the disabled text colour, and alpha is forced
        // opaque so translucent colours still draw a solid dot and bar.
        QColor color = categoryQColor(row.color);
        if (!color.isValid())
            color = Theme::textDisabled;
        color.setAlpha(255);
        m_lines.append({row.name, color, summaryAmount(summary, row.amount), figure(row.perQuadrat),
                        row.share, false});
    }
    if (summary.uncategorised)
        m_lines.append({uncategorised, QColor(0xbd, 0xbd, 0xbd),
                        summaryAmount(summary, summary.uncategorised->amount),
                        figure(summary.uncategorised->perQuadrat), summary.uncategorised->share,
                        false});
    // The total has an invalid colour so it gets no dot, share -1 so it gets no bar, and bold so a
    // divider is drawn above it.
    m_lines.append({total, QColor(), summaryAmount(summary, summary.total),
                    figure(summary.totalPerQuadrat()), -1, true});

    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics plain(font());
    const QFontMetrics strong(bold);
    // The figure columns are as wide as their widest text, the header's included.
    const int columns = int(m_header.size());
    // The header's last entries are the figure titles. With a quadrat the amount title is second
    // to last, otherwise last; for three entries and a quadrat it is index 1. With fewer than two
    // entries no title width counts.
    m_amountWidth =
        columns >= 2
            ? plain.horizontalAdvance(m_header.value(columns - (summary.measuresQuadrat ? 2 : 1)))
            : 0;
    // Zero means no per-quadrat column; paintEvent tests for it.
    m_perQuadratWidth =
        summary.measuresQuadrat ? plain.horizontalAdvance(m_header.value(columns - 1)) : 0;
    // Bold lines are measured with bold metrics, since bold text runs wider.
    for (const Line &line : std::as_const(m_lines)) {
        const QFontMetrics &metrics = line.bold ? strong : plain;
        m_amountWidth = std::max(m_amountWidth, metrics.horizontalAdvance(line.amount));
        m_perQuadratWidth = std::max(m_perQuadratWidth, metrics.horizontalAdvance(line.perQuadrat));
    }
    // updateGeometry makes the layout re-read sizeHint after the line count or widths change.
    updateGeometry();
    update();
}

QStringList SummaryTable::figures() const
{
    QStringList figures;
    for (const Line &line : m_lines) {
        figures << line.amount;
        // Lines without a per-quadrat figure add only their amount, so the list length varies with
        // the summary.
        if (!line.perQuadrat.isEmpty())
            figures << line.perQuadrat;
    }
    return figures;
}

int SummaryTable::lineHeight() const
{
    // Each line holds its text, the share bar below it and 6 px of spacing.
    return fontMetrics().height() + kBarHeight + 6;
}

QSize SummaryTable::sizeHint() const
{
    // One extra line holds the header, and 160 px is room for names; three lines give four line
    // heights.
    return {m_amountWidth + m_perQuadratWidth + 160, lineHeight() * int(m_lines.size() + 1)};
}

QSize SummaryTable::minimumSizeHint() const
{
    // The minimum keeps only 80 px for names but the same height, since the height is fixed.
    return {m_amountWidth + m_perQuadratWidth + 80, sizeHint().height()};
}

void SummaryTable::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int width = this->width();
    const int text = fontMetrics().height();
    const int perQuadratRight = width;
    // The amount column ends before the per-quadrat column and two gaps; with no per-quadrat
    // column it ends at the right edge.
    const int amountRight = width - (m_perQuadratWidth > 0 ? m_perQuadratWidth + 2 * kColumnGap : 0);
    const int nameLeft = kDot + kColumnGap;
    // Clamped at zero so a very narrow widget gets an empty, not negative, name rectangle.
    const int nameWidth = std::max(0, amountRight - m_amountWidth - kColumnGap - nameLeft);

    // The header: the name column's title, then the figure columns' titles.
    painter.setPen(Theme::textSecondary);
    const int columns = int(m_header.size());
    const int figures = m_summary.measuresQuadrat ? 2 : 1;
    // Everything before the figure titles makes up the name column's title; with four entries and
    // two figures, the first two are joined with a middle dot.
    const QStringList names = m_header.mid(0, std::max(0, columns - figures));
    painter.drawText(
        QRect(nameLeft, 0, nameWidth, text), Qt::AlignLeft | Qt::AlignVCenter,
        fontMetrics().elidedText(names.join(QStringLiteral(" · ")), Qt::ElideRight, nameWidth));
    // Figure titles are drawn only when the header has at least one name entry ahead of them.
    if (columns >= figures + 1) {
        painter.drawText(QRect(amountRight - m_amountWidth, 0, m_amountWidth, text),
                         Qt::AlignRight | Qt::AlignVCenter, m_header.value(columns - figures));
        if (figures == 2)
            painter.drawText(QRect(perQuadratRight - m_perQuadratWidth, 0, m_perQuadratWidth, text),
                             Qt::AlignRight | Qt::AlignVCenter, m_header.value(columns - 1));
    }

    // The first line starts one line height down, below the header.
    int top = lineHeight();
    for (const Line &line : std::as_const(m_lines)) {
        QFont font = this->font();
        font.setBold(line.bold);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        if (line.bold) {
            painter.setPen(Theme::divider);
            // The divider sits 3 px above the bold total.
            painter.drawLine(0, top - 3, width, top - 3);
        }
        // Skipped for the total, whose colour is invalid.
        if (line.color.isValid()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(line.color);
            // The dot is centred vertically on the text height.
            painter.drawEllipse(QRectF(0, top + (text - kDot) / 2.0, kDot, kDot));
        }
        painter.setPen(Theme::textPrimary);
        painter.drawText(QRect(nameLeft, top, nameWidth, text), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(line.name, Qt::ElideRight, nameWidth));
        painter.drawText(QRect(amountRight - m_amountWidth, top, m_amountWidth, text),
                         Qt::AlignRight | Qt::AlignVCenter, line.amount);
        if (m_perQuadratWidth > 0)
            painter.drawText(
                QRect(perQuadratRight - m_perQuadratWidth, top, m_perQuadratWidth, text),
                Qt::AlignRight | Qt::AlignVCenter, line.perQuadrat);
        if (line.share >= 0) {
            // The bar spans from the name column to the right edge under the text; its filled part
            // is the share clamped to 0..1, so 0.25 over 200 px fills 50 px.
            const QRectF bar(nameLeft, top + text + 1, width - nameLeft, kBarHeight);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Theme::divider);
            painter.drawRoundedRect(bar, 2, 2);
            painter.setBrush(line.color);
            painter.drawRoundedRect(
                QRectF(bar.topLeft(),
                       QSizeF(bar.width() * std::clamp(line.share, 0.0, 1.0), kBarHeight)),
                2, 2);
        }
        top += lineHeight();
    }
}

} // namespace duvuved
