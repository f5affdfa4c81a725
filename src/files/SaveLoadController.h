#pragma once

#include "AnalysisData.h"
#include "CanSave.h"
#include "DiscardCheck.h"
#include "RExportData.h"
#include "SaveLoadHolders.h"

#include <QObject>
#include <QString>

class QWidget;

#include <memory>
#include <optional>

namespace duvuved {

class FileAccess;
class FileDialogs;
class ImageMismatchDialog;
class SaveDialog;

// Saving and loading analyses from the side panel's Save and Load buttons.
//
// Save opens the save dialog with the default name; its "Save Session" gathers the holders
// into an analysis file and writes it. Load refuses without an image, lets the user pick a
// file, reads and checks it, asks before loading a file made for an image of another name,
// and writes it back into the holders. Every outcome ends in one notification; a load that
// fails changes no holder. Whether the analysis can be saved, and why not, is announced with
// canSaveChanged for the Save button to follow; the window connects the buttons to the slots.
class SaveLoadController : public QObject
{
    Q_OBJECT
public:
    // The dialogs belong to `dialogParent`; files are picked through `dialogs`.
    SaveLoadController(QWidget &dialogParent, const SaveLoadHolders &holders, FileDialogs &dialogs,
                       QObject *parent = nullptr);
    ~SaveLoadController() override;

    SaveState saveState() const;
    // Whether the analysis can be saved now, and the translated reason when it cannot.
    bool canSaveNow() const { return m_cannotSaveReason.isEmpty(); }
    const QString &cannotSaveReason() const { return m_cannotSaveReason; }
    RExportData exportData() const;

    SaveDialog *saveDialog() const { return m_saveDialog; }
    ImageMismatchDialog *mismatchDialog() const { return m_mismatchDialog; }
    // The analysis waiting for the answer of the mismatch dialog.
    const std::optional<AnalysisData> &pendingRecord() const { return m_pending; }
    // Specimen entries of unknown types from the last load, written back with the analysis.
    const QList<QByteArray> &unknownSpecimens() const { return m_unknownSpecimens; }
    FileAccess &files() const { return *m_files; }

    // Asked before a loaded analysis replaces the one on screen; without one it replaces it.
    void setDiscardCheck(DiscardCheck check) { m_discardCheck = std::move(check); }
    // Writes a recovered analysis into the holders like a loaded one, but it stays unsaved:
    // analysisLoaded is not sent.
    void restore(const AnalysisData &data);

public Q_SLOTS:
    // The Save button: opens the save dialog with the default file name.
    void openSaveDialog();
    // "Save Session": writes the session file; true on success, which closes the dialog.
    bool saveSession(const QString &fileName);
    // The Load button.
    void load();
    // Loads the analysis file at `path` as Load does a file chosen in its dialog, with the
    // same checks, questions and notices.
    void loadFile(const QString &path);

Q_SIGNALS:
    // A record was written into the holders.
    void analysisLoaded();
    // The analysis was written to a session file.
    void analysisSaved();
    // Saving became possible or impossible, or the reason changed (also on a language change).
    void canSaveChanged(bool canSave, const QString &reason);

private:
    // Tells the user that an analysis is loaded onto a photo, when none is shown.
    bool refuseWithoutImage();
    void failOpen(const QString &reasonId);
    // Reads, checks and applies the text of an analysis file, once a photo is shown.
    void loadText(QByteArray text);
    void updateCanSave();
    // Applies `data` once the discard check lets it replace the analysis on screen.
    void applyWhenAllowed(AnalysisData data);
    void apply(const AnalysisData &data);
    void failSave(const QString &diagnostic);

    SaveLoadHolders m_holders;
    std::unique_ptr<FileAccess> m_files;
    SaveDialog *m_saveDialog;
    ImageMismatchDialog *m_mismatchDialog;
    std::optional<AnalysisData> m_pending;
    QString m_cannotSaveReason;
    DiscardCheck m_discardCheck;
    // Specimen entries of unknown types from the last load, written back on every save.
    QList<QByteArray> m_unknownSpecimens;
    QString m_unknownSpecimensPhoto; // the name of the photo they were loaded with
};

} // namespace duvuved
