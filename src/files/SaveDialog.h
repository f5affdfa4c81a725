#pragma once

#include "RExportData.h"
#include "base/widgets/ModalDialog.h"

#include <QString>

class QLabel;
class QLineEdit;

namespace duvuved {

class Chip;
class FileAccess;
class Messages;
class RExportSection;
class ToastProvider;

// "Save Analysis": the file name that every saved and exported file is based on, the session
// file it gives, and the R export section. Cancel closes it; "Save Session" (while the name is
// not blank) asks for the session file, and the dialog stays open until the owner closes it
// after a successful save. "Export R Files" leaves it open.
class SaveDialog : public ModalDialog
{
    Q_OBJECT
public:
    SaveDialog(const Messages &messages, FileAccess &files, ToastProvider &toasts,
               QWidget *parent = nullptr);

    // Shows the dialog without waiting for it, with `fileName` in the field and the export
    // section set up for `data`.
    void openWith(const QString &fileName, const RExportData &data);

    QString fileName() const;
    void setFileName(const QString &fileName);

    QLineEdit *fileNameField() const { return m_fileName; }
    Chip *sessionChip() const { return m_sessionChip; }
    RExportSection *exportSection() const { return m_export; }
    ActionButton *cancelButton() const { return m_cancel; }
    ActionButton *exportButton() const { return m_exportButton; }
    ActionButton *saveSessionButton() const { return m_saveSession; }

Q_SIGNALS:
    // "Save Session" with the name as typed (not trimmed).
    void saveRequested(const QString &fileName);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void onFileNameEdited();

    const Messages &m_messages;
    QLabel *m_prompt;
    QLabel *m_fileNameLabel;
    QLineEdit *m_fileName;
    QLabel *m_fileNameHint;
    QLabel *m_sessionTitle;
    QLabel *m_sessionDescription;
    Chip *m_sessionChip;
    QLabel *m_sessionCaption;
    RExportSection *m_export;
    ActionButton *m_cancel;
    ActionButton *m_exportButton;
    ActionButton *m_saveSession;
};

} // namespace duvuved
