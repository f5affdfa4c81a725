#pragma once

#include "AnalysisData.h"
#include "CanSave.h"
#include "RExportData.h"
#include "SaveLoadHolders.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace duvuved {

class FileAccess;
class FileDialogs;
class ImageMismatchDialog;
class SaveDialog;
class WorkflowSidePanel;

// Saving and loading analyses from the side panel's Save and Load buttons.
//
// Save opens the save dialog with the default name; its "Save Session" gathers the holders
// into an analysis file and writes it. Load refuses without an image, lets the user pick a
// file, reads and checks it, asks before loading a file made for an image of another name,
// and writes it back into the holders. Every outcome ends in one notification; a load that
// fails changes no holder. While the analysis cannot be saved, the panel's Save button is off
// and the reason shown under it.
class SaveLoadController : public QObject
{
    Q_OBJECT
public:
    // The dialogs belong to `panel`; files are picked through `dialogs`.
    SaveLoadController(WorkflowSidePanel &panel, const SaveLoadHolders &holders,
                       FileDialogs &dialogs, QObject *parent = nullptr);
    ~SaveLoadController() override;

    SaveState saveState() const;
    RExportData exportData() const;

    SaveDialog *saveDialog() const { return m_saveDialog; }
    ImageMismatchDialog *mismatchDialog() const { return m_mismatchDialog; }
    // The analysis waiting for the answer of the mismatch dialog.
    const std::optional<AnalysisData> &pendingRecord() const { return m_pending; }
    FileAccess &files() const { return *m_files; }

public Q_SLOTS:
    // The Save button: opens the save dialog with the default file name.
    void openSaveDialog();
    // "Save Session": writes the session file; true on success, which closes the dialog.
    bool saveSession(const QString &fileName);
    // The Load button.
    void load();

Q_SIGNALS:
    // A record was written into the holders.
    void analysisLoaded();

private:
    void updateCanSave();
    void apply(const AnalysisData &data);
    void failSave(const QString &diagnostic);

    WorkflowSidePanel &m_panel;
    SaveLoadHolders m_holders;
    std::unique_ptr<FileAccess> m_files;
    SaveDialog *m_saveDialog;
    ImageMismatchDialog *m_mismatchDialog;
    std::optional<AnalysisData> m_pending;
};

} // namespace duvuved
