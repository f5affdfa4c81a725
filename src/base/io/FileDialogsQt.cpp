#include "FileDialogsQt.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace duvuved {

namespace {

// "JSON File (*.json)"
QString nameFilter(const QString &description, const QString &extension)
{
    return QStringLiteral("%1 (*%2)").arg(description, extension);
}

QString suffixOf(const QString &extension)
{
    return extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
}

} // namespace

FileDialogsQt::FileDialogsQt(QWidget *parent) : m_parent(parent) {}

bool FileDialogsQt::nativeDialogsAvailable() const
{
    // QFileDialog always comes up: native where the platform has one, Qt's own elsewhere.
    return true;
}

QString FileDialogsQt::startDirectory() const
{
    if (!m_lastDirectory.isEmpty() && QFileInfo(m_lastDirectory).isDir())
        return m_lastDirectory;
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return QFileInfo(downloads).isDir() ? downloads : QDir::homePath();
}

FileDialogs::Result FileDialogsQt::run(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return Result::cancelled();
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty())
        return Result::noFile();
    m_lastDirectory = QFileInfo(files.first()).absolutePath();
    return Result::chosen(files.first());
}

FileDialogs::Result FileDialogsQt::saveFileName(const FileType &type, const QString &suggestedName)
{
    QFileDialog dialog(m_parent, QString(), startDirectory(),
                       nameFilter(type.description, type.extension));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffixOf(type.extension));
    dialog.selectFile(suggestedName);
    return run(dialog);
}

FileDialogs::Result FileDialogsQt::openFileName(const FileType &type)
{
    QFileDialog dialog(m_parent, QString(), startDirectory(),
                       nameFilter(type.description, type.extension));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog);
}

FileDialogs::Result FileDialogsQt::chooseFile(const QString &extension)
{
    QFileDialog dialog(m_parent, QString(), startDirectory(), QStringLiteral("*%1").arg(extension));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog);
}

} // namespace duvuved
