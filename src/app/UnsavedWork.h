#pragma once

#include <QObject>

#include <functional>

namespace duvuved {

class AppState;
class MainWindow;
class RecoveryJournal;
class SaveLoadController;
class UnsavedPrompt;
class UnsavedTracker;

// Keeps the user's unsaved work from being thrown away: the footer of the side panel says when
// the analysis has unsaved changes, loading another photograph or another analysis file asks
// first (as does closing the window, through askBeforeDiscarding), and a recovery copy of the
// unsaved work is kept in `journalFolder` for the next start after a crash. Built once the
// side panel has its save and load flow.
class UnsavedWork : public QObject
{
    Q_OBJECT
public:
    UnsavedWork(AppState &state, MainWindow &window, const QString &journalFolder,
                QObject *parent = nullptr);
    ~UnsavedWork() override;

    bool isUnsaved() const;
    // Runs `proceed` at once when nothing is unsaved. Otherwise asks: Save runs the save flow and
    // `proceed` once the analysis was written (never when saving fails or is cancelled), Don't
    // Save runs it at once, Cancel drops it.
    void askBeforeDiscarding(std::function<void()> proceed);

    UnsavedTracker &tracker() const { return *m_tracker; }
    UnsavedPrompt *prompt() const { return m_prompt; }
    RecoveryJournal &journal() const { return *m_journal; }

Q_SIGNALS:
    // The user chose to throw the unsaved changes away.
    void discardChosen();

private:
    void saveThenProceed();

    AppState &m_state;
    SaveLoadController &m_saveLoad;
    UnsavedTracker *m_tracker;
    UnsavedPrompt *m_prompt;
    RecoveryJournal *m_journal;
    std::function<void()> m_asking;    // waits for the prompt's answer
    std::function<void()> m_afterSave; // waits for the save to succeed
};

} // namespace duvuved
