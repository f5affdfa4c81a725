/*
 * Builds the R export file names from a base name and writes each ticked kind of data as a text
 * file through FileAccess. What was written, what went to the downloads folder and what failed are
 * gathered into one RExportResult.
 */
#include "RExport.h"

#include "RExportText.h"
#include "base/io/FileAccess.h"

namespace duvuved {

namespace {

QString exportFileName(const QString &prefix, const QString &baseName)
{
    return prefix + QLatin1Char('_') + baseName + FileType::TEXT.extension;
}

} // namespace

QString defaultExportBaseName(const QString &imageFilename, const QString &station)
{
    if (imageFilename.isEmpty())
        return station + QStringLiteral("_Output");
    // The last extension is a "." followed by at least one character, none of them "." or "/".
    QString stem = imageFilename;
    // Examples: "P12.jpg" gives "P12". "photo." keeps its trailing dot, since nothing follows it.
    // "dir.v2/photo" is left whole, because the part after the last dot holds a "/".
    const qsizetype dot = imageFilename.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && dot + 1 < imageFilename.size() &&
        !imageFilename.mid(dot + 1).contains(QLatin1Char('/')))
        stem = imageFilename.left(dot);
    return stem + QStringLiteral("_Output");
}

QString categoryExportFileName(const QString &baseName)
{
    return exportFileName(QStringLiteral("categorisation"), baseName);
}

QString faunaExportFileName(const QString &baseName)
{
    return exportFileName(QStringLiteral("faune"), baseName);
}

QString floraExportFileName(const QString &baseName)
{
    return exportFileName(QStringLiteral("flore"), baseName);
}

RExportResult exportRFiles(FileAccess &files, const RExportData &data,
                           const RExportOptions &options, const QString &baseName,
                           const QLocale &collationLocale)
{
    RExportResult result;
    // A failed write is logged and recorded by file name but does not stop the files after it, so
    // one result can hold both written and failed files.
    const auto write = [&](const QString &fileName, const QString &text) {
        const FileAccess::SaveResult saved = files.saveFile(text, fileName, FileType::TEXT);
        if (saved.written) {
            result.writtenPaths.append(saved.path);
            if (saved.inDownloads)
                result.downloadedPaths.append(saved.path);
        } else {
            qCWarning(lcFiles) << "R export error: could not write" << fileName;
            result.failedFileNames.append(fileName);
        }
    };
    // A ticked kind with no data writes nothing and is not counted as failed.
    if (options.exportCategory && data.hasCategoryData())
        write(categoryExportFileName(baseName), categoryFileText(data));
    if (options.exportFauna && data.hasFaunaData())
        write(faunaExportFileName(baseName),
              speciesFileText(data, SpecimenType::Fauna, collationLocale));
    if (options.exportFlora && data.hasFloraData())
        write(floraExportFileName(baseName),
              speciesFileText(data, SpecimenType::Flora, collationLocale));
    return result;
}

} // namespace duvuved
