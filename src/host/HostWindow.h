#pragma once

#include <QMainWindow>

#include <memory>

class QApplication;

namespace duvuved {

class Messages;
class AppState;
class FileDialogs;
class MainWindow;
class RecoveryOffer;
class UnsavedWork;

// Sets the application's name, version and identifier.
void configureApplication(QApplication &app);
// Sets the application's icon. Reading the SVG loads Qt's SVG plugins, so the window does it
// once its first frame is on screen.
void installApplicationIcon();

// The single top-level window: "Loading..." until the French catalog is active, then the
// main window with every state holder. Files are picked through the desktop's dialogs unless
// other `dialogs` are given.
class HostWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit HostWindow(QWidget *parent = nullptr);
    explicit HostWindow(std::unique_ptr<FileDialogs> dialogs, QWidget *parent = nullptr);
    ~HostWindow() override;

    // Opens the photograph at `path` as if it had been chosen with the image button, once the
    // window has started (when shown, after its first frame).
    void openImageWhenStarted(const QString &path);

    // Where recovery copies of unsaved work are kept, instead of the program's data folder.
    // Takes effect when set before the window has started.
    void setRecoveryFolder(const QString &folder) { m_recoveryFolder = folder; }

    AppState *state() const { return m_state.get(); }
    MainWindow *mainWindow() const { return m_main; }
    // Null until started.
    UnsavedWork *unsavedWork() const { return m_unsaved; }
    // The offer of work left unsaved by an earlier run; null until started.
    RecoveryOffer *recoveryOffer() const { return m_recovery; }

Q_SIGNALS:
    // The main window is complete: it has replaced the loading screen and, in a shown window,
    // painted its first frame.
    void started();
    // A message catalog became active (the French one first, at start-up).
    void catalogActivated(const QString &code);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Unsaved work is not closed away without asking.
    void closeEvent(QCloseEvent *event) override;

private:
    void startRunning();
    void finishStart();
    void openStartImage();

    std::unique_ptr<FileDialogs> m_dialogs;
    Messages *m_messages = nullptr;
    std::unique_ptr<AppState> m_state;
    MainWindow *m_main = nullptr;
    UnsavedWork *m_unsaved = nullptr;
    RecoveryOffer *m_recovery = nullptr;
    bool m_closeAllowed = false;
    bool m_started = false;
    QString m_startImage;
    QString m_recoveryFolder;
};

} // namespace duvuved
