#pragma once

#include <QWidget>

class QFrame;
class QVBoxLayout;

namespace duvuved {

class AnalysisCanvas;
class AppState;
class EmptyCanvasHint;
class FileDrop;
class FileDialogs;
class MainToolbar;
class ManagementButton;
class ManagementWiring;
class ModeHelp;
class SaveLoadController;
class Toast;
class WindowShortcuts;
class WorkflowSidePanel;

// Lays out the regions of the main window: the side panel at the left, the middle column
// with the toolbar above the canvas area, and the floating management button. It holds no
// logic of its own. Files are picked through `dialogs`, which must outlive the window.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    MainWindow(AppState &state, FileDialogs &dialogs, QWidget *parent = nullptr);

    // What the first frame does not show: the side panel's expanded view (unless the window
    // was wide enough to show it already), its sections' bodies, the save and load flow behind
    // its footer, the help dialog and the wirings that depend on them. The host calls it once
    // the first frame is on screen; a second call does nothing.
    void finishBuilding();

    QWidget *sidePanelRegion() const { return m_sidePanelRegion; }
    QWidget *middleColumn() const { return m_middle; }
    QWidget *toolbarRegion() const { return m_toolbarRegion; }
    QFrame *canvasArea() const { return m_canvasArea; }
    WorkflowSidePanel *sidePanel() const { return m_sidePanel; }
    AnalysisCanvas *canvas() const { return m_canvas; }
    MainToolbar *toolbar() const { return m_toolbar; }
    ManagementButton *managementButton() const { return m_managementButton; }
    ManagementWiring *management() const { return m_management; }
    Toast *toast() const { return m_toast; }
    // What the canvas says while no photo is shown.
    EmptyCanvasHint *emptyHint() const { return m_emptyHint; }
    // Null until finishBuilding.
    SaveLoadController *saveLoad() const { return m_saveLoad; }
    WindowShortcuts *shortcuts() const { return m_shortcuts; }
    // Null until finishBuilding.
    ModeHelp *modeHelp() const { return m_modeHelp; }
    // Files dropped on the window; null until finishBuilding.
    FileDrop *fileDrop() const { return m_fileDrop; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    AppState &m_state;
    FileDialogs &m_dialogs;
    QWidget *m_sidePanelRegion = nullptr;
    QWidget *m_middle = nullptr;
    QWidget *m_toolbarRegion = nullptr;
    QVBoxLayout *m_toolbarLayout = nullptr;
    QFrame *m_canvasArea = nullptr;
    QVBoxLayout *m_canvasLayout = nullptr;
    WorkflowSidePanel *m_sidePanel = nullptr;
    AnalysisCanvas *m_canvas = nullptr;
    MainToolbar *m_toolbar = nullptr;
    ManagementButton *m_managementButton = nullptr;
    ManagementWiring *m_management = nullptr;
    Toast *m_toast = nullptr;
    SaveLoadController *m_saveLoad = nullptr;
    WindowShortcuts *m_shortcuts = nullptr;
    ModeHelp *m_modeHelp = nullptr;
    EmptyCanvasHint *m_emptyHint = nullptr;
    FileDrop *m_fileDrop = nullptr;
};

} // namespace duvuved
