#pragma once

#include "RExportData.h"

#include <QLocale>
#include <QString>

namespace duvuved {

// The texts of the R export files: a header line, then one line per record; fields separated
// by one tab, lines by one line feed, no line feed after the last line, nothing quoted.

// `text` as one field: tabs and line breaks, which would break the layout, become blanks.
QString rField(const QString &text);

// One line per cell number 1..rows × cols, categorised or not ("null").
QString categoryFileText(const RExportData &data);

// One line per species of the fauna (abundance) or flora (area) specimens, ordered by name
// with the collation of `collationLocale`.
QString speciesFileText(const RExportData &data, SpecimenType type, const QLocale &collationLocale);

} // namespace duvuved
