/*
 * Lays out a cover summary as text: its figures formatted for screen and clipboard alike, its
 * column titles in the interface's language, and the whole table as tab-separated lines.
 * `summaryClipboardText` builds on the other three, writing the header, one line for each row, an
 * uncategorised line when there is one and a total line last, each with as many fields as the
 * header has columns.
 */
#include "SummaryText.h"

#include "base/Messages.h"

namespace duvuved {

namespace {

QString text(const Messages &messages, const char *id)
{
    return messages.text(QString::fromLatin1(id));
}

// Tabs and line breaks in a name would shift the spreadsheet's columns.
QString cell(QString value)
{
    value.replace(QLatin1Char('\t'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return value;
}

} // namespace

QString summaryAmount(const CoverSummary &summary, double amount)
{
    // Flora areas keep two decimals; cell and animal counts are rounded to whole numbers, halves
    // away from zero, so 12.5 gives "13".
    if (summary.kind == SummaryKind::Flora)
        return QString::number(amount, 'f', 2);
    return QString::number(qint64(std::llround(amount)));
}

QString summaryPerQuadrat(const CoverSummary &summary, double value)
{
    // QString::number always writes a full stop and no grouping, whatever the locale, so 0.125
    // animals per m² gives "0.13" and 37.25 % gives "37.2" or "37.3" by how the double rounds.
    return QString::number(value, 'f', summary.kind == SummaryKind::Fauna ? 2 : 1);
}

QStringList summaryHeader(const CoverSummary &summary, const Messages &messages)
{
    QStringList header;
    switch (summary.kind) {
    case SummaryKind::Categories:
        header << text(messages, "summary.column.category")
               << text(messages, "summary.column.cells")
               << text(messages, "summary.column.cellShare");
        return header;
    case SummaryKind::Fauna:
        header << text(messages, "summary.column.group") << text(messages, "summary.column.species")
               << text(messages, "summary.column.count");
        if (summary.measuresQuadrat)
            header << text(messages, "summary.column.density");
        return header;
    case SummaryKind::Flora:
        header << text(messages, "summary.column.group") << text(messages, "summary.column.species")
               << text(messages, "summary.column.area");
        if (summary.measuresQuadrat)
            header << text(messages, "summary.column.cover");
        return header;
    }
    // Reached only with a kind outside the three cases; it gives an empty header.
    return header;
}

QString summaryClipboardText(const CoverSummary &summary, const Messages &messages)
{
    QStringList lines{summaryHeader(summary, messages).join(QLatin1Char('\t'))};
    const bool categories = summary.kind == SummaryKind::Categories;
    const auto line = [&](const QString &group, const QString &name, double amount,
                          std::optional<double> perQuadrat) {
        QStringList fields;
        // A category table has no group column, so its lines start with the name to match its
        // header.
        if (!categories)
            fields << cell(group);
        fields << cell(name) << summaryAmount(summary, amount);
        if (summary.measuresQuadrat)
            fields << (perQuadrat ? summaryPerQuadrat(summary, *perQuadrat) : QString());
        lines << fields.join(QLatin1Char('\t'));
    };
    for (const SummaryRow &row : summary.rows)
        line(row.group, row.name, row.amount, row.perQuadrat);
    // The uncategorised line has an empty group and the translated label as its name.
    if (summary.uncategorised)
        line({}, text(messages, "summary.uncategorised"), summary.uncategorised->amount,
             summary.uncategorised->perQuadrat);
    // In a category table the total label stands in the name column, as there is no group column;
    // in a species table it stands in the group column and the species column is left empty.
    line(text(messages, "summary.total"), categories ? text(messages, "summary.total") : QString(),
         summary.total, summary.totalPerQuadrat());
    // Every line, the total included, ends with a line feed.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace duvuved
