#pragma once

#include "CoverSummary.h"

#include <QString>
#include <QStringList>

namespace duvuved {

class Messages;

// A figure as the summary shows it on screen and on the clipboard alike: whole cells and
// animals, cm² and animals per m² with two decimals, percentages with one; a full stop before
// the decimals and no grouping, in both languages, as the specimen lists write areas.
QString summaryAmount(const CoverSummary &summary, double amount);
QString summaryPerQuadrat(const CoverSummary &summary, double value);

// The column titles of the summary's table in the interface's language.
QStringList summaryHeader(const CoverSummary &summary, const Messages &messages);

// The summary as tab-separated lines with a header line, for pasting into a spreadsheet:
// numbers with a full stop whatever the interface's language, a total line at the end.
QString summaryClipboardText(const CoverSummary &summary, const Messages &messages);

} // namespace duvuved
