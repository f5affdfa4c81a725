/*
 * Builds the tab-separated texts of the R export files. Every free-text field goes through rField,
 * and appendLine joins the fields of a line with tabs and puts a line feed between lines only.
 * categoryFileText writes one line per grid cell, with "null" where the cell has no category.
 * speciesFileText writes one line per species total from speciesTotals, in the order of a collator
 * made from the given locale, with fauna or flora wording, values and units.
 */
#include "RExportText.h"

#include "RExportLabels.h"
#include "RExportNumbers.h"
#include "RExportSpeciesTotal.h"

#include <QCollator>
#include <QStringList>

namespace duvuved {

namespace {

const QChar kTab = QLatin1Char('\t');
const QChar kLineFeed = QLatin1Char('\n');

// True for the characters that would end a field or a line for a reader of the file: tab, line
// feed, vertical tab, form feed, carriage return, and the three Unicode line and paragraph breaks.
bool breaksLayout(QChar c)
{
    switch (c.unicode()) {
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case 0x85:   // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

void appendLine(QString &out, const QStringList &fields)
{
    // The line feed goes before every line but the first, so the text never ends with one; an
    // empty `out` means the header is being added.
    if (!out.isEmpty())
        out += kLineFeed;
    out += fields.join(kTab);
}

} // namespace

QString rField(const QString &text)
{
    QString field = text;
    // Characters are replaced in place, one for one, so the field keeps its length: "a\tb" becomes
    // "a b".
    for (QChar &c : field) {
        if (breaksLayout(c))
            c = QLatin1Char(' ');
    }
    return field;
}

QString categoryFileText(const RExportData &data)
{
    const QString station = rField(data.station);
    const QString image = rField(data.imageFilename);
    const QString precision = QStringLiteral("Simple");
    const QString none = QStringLiteral("null");
    const int cells = data.gridCellCount();

    QString out;
    // A guess at the final size: the header plus one line per cell, each with the station, the
    // image and about 40 characters of other fields; 100 cells, a 5-character station and a
    // 20-character image reserve 101 × 65.
    out.reserve(qsizetype(cells + 1) * (station.size() + image.size() + 40));
    appendLine(out, {QStringLiteral("Station"), QStringLiteral("Index"), QStringLiteral("Label"),
                     QStringLiteral("QuadratName"), QStringLiteral("Precision"),
                     QStringLiteral("CatGrid")});
    // Cells are numbered from 1; Index is the zero-based cell - 1 and Label the number itself, so
    // cell 1 gives Index 0, Label 1.
    for (int cell = 1; cell <= cells; ++cell) {
        const Category *category = data.cellCategories.find(cell);
        appendLine(out, {station, QString::number(cell - 1), QString::number(cell), image,
                         precision, category ? rField(rCategoryLabel(*category)) : none});
    }
    return out;
}

QString speciesFileText(const RExportData &data, SpecimenType type, const QLocale &collationLocale)
{
    const bool fauna = type == SpecimenType::Fauna;
    const QString station = rField(data.station);
    const QString image = rField(data.imageFilename);
    const QCollator collator(collationLocale);

    QString out;
    appendLine(out, {QStringLiteral("Station"), QStringLiteral("QuadratName"),
                     QStringLiteral("RoiNumber"), QStringLiteral("Type"),
                     QStringLiteral("SpeciesName"), QStringLiteral("Group"),
                     QStringLiteral("Variable"), QStringLiteral("Value"), QStringLiteral("Unit")});
    // Fauna lines give the abundance as a whole number in "ind", flora lines the area through
    // thousandthsText in "cm2".
    for (const RExportSpeciesTotal &total : speciesTotals(data.specimens, type, collator)) {
        appendLine(out, {station, image, QString::number(total.roiIndex),
                         fauna ? QStringLiteral("Faune") : QStringLiteral("Flore"),
                         rField(total.speciesName), rField(total.group),
                         fauna ? QStringLiteral("Abondance") : QStringLiteral("Area"),
                         fauna ? QString::number(total.abundance) : thousandthsText(total.area),
                         fauna ? QStringLiteral("ind") : QStringLiteral("cm2")});
    }
    return out;
}

} // namespace duvuved
