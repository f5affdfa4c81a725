/*
 * Lists the photo file endings the program opens, and tests a file name against them by its last
 * suffix, ignoring case.
 */
#include "PhotoSuffixes.h"

#include <QFileInfo>

namespace duvuved {

const QStringList &photoSuffixes()
{
    static const QStringList suffixes{QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                      QStringLiteral("jpe"),  QStringLiteral("jfif"),
                                      QStringLiteral("png"),  QStringLiteral("tif"),
                                      QStringLiteral("tiff"), QStringLiteral("webp"),
                                      QStringLiteral("bmp"),  QStringLiteral("gif")};
    return suffixes;
}

bool hasPhotoSuffix(const QString &fileName)
{
    // QFileInfo::suffix takes the text after the last dot, so "IMG.JPG" matches through "jpg" and
    // "a.tar.gz" is tested as "gz".
    return photoSuffixes().contains(QFileInfo(fileName).suffix().toLower());
}

} // namespace duvuved
