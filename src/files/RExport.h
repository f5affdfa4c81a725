#pragma once

#include "RExportData.h"
#include "RExportOptions.h"
#include "RExportResult.h"

#include <QLocale>
#include <QString>

namespace duvuved {

class FileAccess;

// The base name proposed for the exported files: the image file name without its last
// extension, then "_Output" (P12_quadrat.jpg → P12_quadrat_Output); the station followed by
// "_Output" when no image file name is known.
QString defaultExportBaseName(const QString &imageFilename, const QString &station);

// categorisation_<base>.txt, faune_<base>.txt, flore_<base>.txt
QString categoryExportFileName(const QString &baseName);
QString faunaExportFileName(const QString &baseName);
QString floraExportFileName(const QString &baseName);

// Writes the ticked R export files, one after the other, each through FileAccess::saveFile
// as a text file: the category file, then the fauna file, then the flora file. A ticked kind
// without data is skipped. Species are ordered with the collation of `collationLocale`.
RExportResult exportRFiles(FileAccess &files, const RExportData &data,
                           const RExportOptions &options, const QString &baseName,
                           const QLocale &collationLocale = QLocale());

} // namespace duvuved
