/*
 * Answers the FileDialogs calls with QFileDialog, each dialog built on the stack and run modally.
 * The save and open dialogs keep QFileDialog's default form, while the chooser is forced into Qt's
 * own widget. Every dialog opens where startDirectory points, and run turns how it closed into a
 * Result and remembers the chosen file's folder for the next dialog.
 */
#include "FileDialogsQt.h"

#include "base/Messages.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace duvuved {

namespace {

QString suffixOf(const QString &extension)
{
    // ".json" becomes "json", because setDefaultSuffix takes the suffix without its dot.
    return extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
}

} // namespace

FileDialogsQt::FileDialogsQt(QWidget *parent, const Messages *messages)
    : m_parent(parent), m_messages(messages)
{
}

QString FileDialogsQt::nameFilter(const FileType &type) const
{
    // The translated label is used only while the Messages object still exists (the QPointer turns
    // null once it is destroyed) and the type carries a message id; otherwise the English
    // description is used.
    const bool named = m_messages && !type.descriptionId.isEmpty();
    const QString label = named ? m_messages->text(type.descriptionId) : type.description;
    return QStringLiteral("%1 (*%2)").arg(label, type.extension);
}

bool FileDialogsQt::nativeDialogsAvailable() const
{
    // QFileDialog always comes up: native where the platform has one, Qt's own elsewhere.
    return true;
}

QString FileDialogsQt::startDirectory() const
{
    // The remembered folder is used only while it still exists as a folder; then the downloads
    // folder, and the home folder when that is missing too.
    if (!m_lastDirectory.isEmpty() && QFileInfo(m_lastDirectory).isDir())
        return m_lastDirectory;
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return QFileInfo(downloads).isDir() ? downloads : QDir::homePath();
}

FileDialogs::Result FileDialogsQt::run(QFileDialog &dialog)
{
    // Any close other than acceptance (the Cancel button, Escape, the close box) counts as
    // cancelled.
    if (dialog.exec() != QDialog::Accepted)
        return Result::cancelled();
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty())
        return Result::noFile();
    // Only a chosen file updates the remembered folder, so a cancelled dialog leaves the next one
    // starting where the last choice was made.
    m_lastDirectory = QFileInfo(files.first()).absolutePath();
    return Result::chosen(files.first());
}

FileDialogs::Result FileDialogsQt::saveFileName(const FileType &type, const QString &suggestedName)
{
    QFileDialog dialog(m_parent, QString(), startDirectory(), nameFilter(type));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A saved name typed without a suffix gets ".json" (or the type's own extension) appended.
    dialog.setDefaultSuffix(suffixOf(type.extension));
    dialog.selectFile(suggestedName);
    return run(dialog);
}

FileDialogs::Result FileDialogsQt::openFileName(const FileType &type)
{
    QFileDialog dialog(m_parent, QString(), startDirectory(), nameFilter(type));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog);
}

FileDialogs::Result FileDialogsQt::chooseFile(const QString &extension)
{
    QFileDialog dialog(m_parent, QString(), startDirectory(), QStringLiteral("*%1").arg(extension));
    // This option is what sets the plain chooser apart from openFileName, which otherwise builds
    // the same dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog);
}

} // namespace duvuved
