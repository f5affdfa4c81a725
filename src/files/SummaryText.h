#pragma once

#include "CoverSummary.h"

#include <QLocale>
#include <QString>
#include <QStringList>

namespace duvuved {

class Messages;

// A figure as the summary shows it: whole cells and animals, cm² and animals per m² with two
// decimals, percentages with one, in `locale`'s notation.
QString summaryAmount(const CoverSummary &summary, double amount, const QLocale &locale);
QString summaryPerQuadrat(const CoverSummary &summary, double value, const QLocale &locale);

// The column titles of the summary's table in the interface's language.
QStringList summaryHeader(const CoverSummary &summary, const Messages &messages);

// The summary as tab-separated lines with a header line, for pasting into a spreadsheet:
// numbers with a full stop whatever the interface's language, a total line at the end.
QString summaryClipboardText(const CoverSummary &summary, const Messages &messages);

} // namespace duvuved
