/*
 * Classifies a dropped path. Anything but a regular file is Other. A name ending in an image
 * extension is Photo, and any other name without a .json suffix is Other. A .json file is sorted
 * by the file type read from it, compared with the analysis, category-set and both catalog types.
 * toString names each kind by its enumerator.
 */
#include "DroppedFile.h"

#include "base/io/JsonFileType.h"
#include "files/AnalysisFileWriter.h"
#include "files/CategorySetFile.h"
#include "files/SpeciesCatalogFile.h"
#include "sections/ImageFileChooser.h"

#include <QFileInfo>

namespace duvuved {

namespace {

bool isPhotoName(const QString &fileName)
{
    // Each pattern loses its first character and is matched as a case-insensitive suffix, so a
    // pattern such as "*.jpg" accepts "IMG.JPG".
    for (const QString &pattern : imageFilePatterns())
        if (fileName.endsWith(pattern.mid(1), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

DroppedFile droppedFileKind(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return DroppedFile::Other;
    if (isPhotoName(info.fileName()))
        return DroppedFile::Photo;
    // The suffix test is case-insensitive, so "a.JSON" goes on to be read.
    if (info.suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) != 0)
        return DroppedFile::Other;
    // The file's content is read only here, after the cheaper name checks have ruled out photos
    // and non-JSON names.
    const QString type = jsonFileType(path);
    if (type == QLatin1String(kAnalysisFileType))
        return DroppedFile::Analysis;
    if (type == QLatin1String(categorysetfile::kFileType))
        return DroppedFile::CategorySet;
    if (type == speciescatalogfile::fileType(SpeciesType::Fauna))
        return DroppedFile::FaunaCatalog;
    if (type == speciescatalogfile::fileType(SpeciesType::Flora))
        return DroppedFile::FloraCatalog;
    return DroppedFile::Other;
}

QString toString(DroppedFile kind)
{
    switch (kind) {
    case DroppedFile::Photo:
        return QStringLiteral("Photo");
    case DroppedFile::Analysis:
        return QStringLiteral("Analysis");
    case DroppedFile::CategorySet:
        return QStringLiteral("CategorySet");
    case DroppedFile::FaunaCatalog:
        return QStringLiteral("FaunaCatalog");
    case DroppedFile::FloraCatalog:
        return QStringLiteral("FloraCatalog");
    // Other breaks out to share the final return, which also answers for any value outside the
    // enumerators.
    case DroppedFile::Other:
        break;
    }
    return QStringLiteral("Other");
}

} // namespace duvuved
