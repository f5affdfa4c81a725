/*
 * Builds the pieces of the photograph chooser: the name patterns for the dialog's filter, the
 * folder it opens in, and a chooser function that remembers the folder of the last chosen file
 * between calls.
 */
#include "ImageFileChooser.h"

#include "base/Messages.h"
#include "base/io/PhotoSuffixes.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include <memory>

namespace duvuved {

QStringList imageFilePatterns()
{
    // Built once, on the first call; e.g. "jpg" yields "*.jpg" and, in the second loop, "*.JPG".
    static const QStringList patterns = [] {
        const QStringList &extensions = photoSuffixes();
        QStringList list;
        for (const QString &extension : extensions)
            list << QStringLiteral("*.") + extension;
        for (const QString &extension : extensions)
            list << QStringLiteral("*.") + extension.toUpper();
        return list;
    }();
    return patterns;
}

QString imageChooserStartFolder(const QString &lastFolder)
{
    // A folder that does not exist would show up as a file name in the dialog.
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir())
        return lastFolder;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

ImageFileChooser dialogImageFileChooser(QWidget *parent, const Messages &messages)
{
    // Shared, so every copy of the returned function updates the same remembered folder.
    auto lastFolder = std::make_shared<QString>();
    // The QPointer becomes null if the parent is destroyed; messages is held by reference and must
    // outlive the chooser.
    return [parent = QPointer<QWidget>(parent), &messages, lastFolder]() -> QString {
        const QString start = imageChooserStartFolder(*lastFolder);
        // The filter takes Qt's "Label (*.a *.b)" form.
        const QString filter = messages.text(QStringLiteral("section.image.chooser.filter")) +
                               QStringLiteral(" (") + imageFilePatterns().join(QLatin1Char(' ')) +
                               QLatin1Char(')');
        const QString path = QFileDialog::getOpenFileName(
            parent, messages.text(QStringLiteral("section.image.chooser.title")), start, filter);
        // A cancelled dialog leaves the remembered folder as it was.
        if (!path.isEmpty())
            *lastFolder = QFileInfo(path).absolutePath();
        return path;
    };
}

} // namespace duvuved
