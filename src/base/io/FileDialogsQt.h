#pragma once

#include "FileDialogs.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QFileDialog;

namespace duvuved {

class Messages;

// The file dialogs of the desktop: QFileDialog in its platform-native form for the save and
// open dialogs, and Qt's own file dialog as the plain chooser. Each dialog opens in the folder
// the last one was left in, the downloads folder at first.
class FileDialogsQt : public FileDialogs
{
public:
    // Dialogs are modal to `parent` (may be null). File types are labelled in the active
    // language of `messages`, in English without them.
    explicit FileDialogsQt(QWidget *parent = nullptr, const Messages *messages = nullptr);

    void setParentWidget(QWidget *parent) { m_parent = parent; }

    bool nativeDialogsAvailable() const override;
    Result saveFileName(const FileType &type, const QString &suggestedName) override;
    Result openFileName(const FileType &type) override;
    Result chooseFile(const QString &extension) override;

private:
    QString startDirectory() const;
    // "Fichier JSON (*.json)"
    QString nameFilter(const FileType &type) const;
    Result run(QFileDialog &dialog);

    QPointer<QWidget> m_parent;
    QPointer<const Messages> m_messages;
    QString m_lastDirectory;
};

} // namespace duvuved
