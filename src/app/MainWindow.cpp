/*
 * Builds the main window in two stages. The constructor creates the side panel, the middle column
 * with toolbar and canvas, the canvas's layer feeds, the key handlers and the floating widgets.
 * finishBuilding later adds the panel's expanded view, section bodies, save and load, help and
 * file drop. Most helpers are parented to the window or the canvas and live exactly as long.
 * Resizes hand the window width on to the side panel.
 */
#include "MainWindow.h"

#include "AppState.h"
#include "CanvasFeed.h"
#include "CrossingNotice.h"
#include "EmptyCanvasHint.h"
#include "FileDrop.h"
#include "InstallCategorySections.h"
#include "InstallFaunaSections.h"
#include "InstallFloraSections.h"
#include "InstallSummarySections.h"
#include "LanguageMenu.h"
#include "ModeHelp.h"
#include "ModeHistory.h"
#include "NumberKeys.h"
#include "SaveLoadWiring.h"
#include "UndoKeys.h"
#include "WindowShortcutWiring.h"
#include "WindowShortcuts.h"
#include "WorkRefit.h"
#include "base/widgets/FloatingStack.h"
#include "base/widgets/ManagementButton.h"
#include "base/widgets/Section.h"
#include "base/widgets/Toast.h"
#include "canvas/AnalysisCanvas.h"
#include "canvas/ZoomKeys.h"
#include "files/SaveLoadController.h"
#include "manage/ManagementWiring.h"
#include "sections/ImageStationSection.h"
#include "sidepanel/WorkflowSidePanel.h"
#include "toolbar/MainToolbar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace duvuved {

MainWindow::MainWindow(AppState &state, FileDialogs &dialogs, QWidget *parent)
    : QWidget(parent), m_state(state), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("mainWindow"));
    QPalette background = palette();
    // The middle column draws no background of its own, so this light grey shows through it.
    background.setColor(QPalette::Window, QColor(0xf5, 0xf5, 0xf5));
    setPalette(background);
    setAutoFillBackground(true);
    // The row has no margins or spacing, so the side panel's region touches the window's left edge
    // and the middle column.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_sidePanelRegion = new QWidget(this);
    m_sidePanelRegion->setObjectName(QStringLiteral("sidePanelRegion"));
    auto *sideLayout = new QVBoxLayout(m_sidePanelRegion);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    // The window starts 800 px wide, where the panel is collapsed: its expanded view waits
    // until the first frame is on screen, unless the window is wide enough to show it.
    m_sidePanel =
        new WorkflowSidePanel(state.messages(), state.workflow(), state.workflowController(),
                              m_sidePanelRegion, WorkflowSidePanel::ExpandedView::Later);
    // The language menu is created only when the expanded view exists and is handed to the panel,
    // which places it there.
    connect(m_sidePanel, &WorkflowSidePanel::expandedViewBuilt, this, [this] {
        m_sidePanel->setLanguageMenu(new LanguageMenu(m_state.language(), m_state.messages()));
    });
    // The panel's shortcut is installed on the window, so it works whichever child has focus.
    m_sidePanel->installShortcut(this);
    sideLayout->addWidget(m_sidePanel);
    row->addWidget(m_sidePanelRegion);

    // The middle column never scrolls; its content is clipped at its edges.
    m_middle = new QWidget(this);
    m_middle->setObjectName(QStringLiteral("middleColumn"));
    // The column shows the window's own background. A palette, not a style sheet: a style
    // sheet would be matched against every widget of the toolbar and the canvas each time one
    // is polished or drawn.
    auto *column = new QVBoxLayout(m_middle);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    // Only the middle column stretches; the side panel region keeps its own width.
    row->addWidget(m_middle, 1);

    m_toolbarRegion = new QWidget(m_middle);
    m_toolbarRegion->setObjectName(QStringLiteral("toolbarRegion"));
    m_toolbarLayout = new QVBoxLayout(m_toolbarRegion);
    // The 13 px bottom margin plus the 8 px spacing below leave 21 px between toolbar and canvas
    // area.
    m_toolbarLayout->setContentsMargins(0, 0, 0, 13);
    column->addWidget(m_toolbarRegion);

    column->addSpacing(8);
    m_canvasArea = new QFrame(m_middle);
    m_canvasArea->setObjectName(QStringLiteral("canvasArea"));
    // The #canvasArea selector matches this frame only, so the border and rounding do not cascade
    // to the canvas inside.
    m_canvasArea->setStyleSheet(QStringLiteral("#canvasArea { background: #f0f0f0; border: 1px "
                                               "solid rgba(0,0,0,0.1); border-radius: 4px; }"));
    m_canvasLayout = new QVBoxLayout(m_canvasArea);
    // The 1 px margins keep the canvas inside the frame's 1 px border.
    m_canvasLayout->setContentsMargins(1, 1, 1, 1);
    column->addWidget(m_canvasArea, 1);
    m_canvas = new AnalysisCanvas(state.messages(), state.image(), state.zoom(), m_canvasArea);
    m_canvasLayout->addWidget(m_canvas);
    // These helpers keep no pointer here; each lives as long as its parent, the window or the
    // canvas.
    new CanvasFeed(state.workflow(), state.workflowController(), state.selection(),
                   state.specimens(), *m_canvas, this);
    // All feeds are added to one canvas, so every mode's layers exist from the start, whichever
    // mode is shown.
    installCategoryLayers(*m_canvas, state);
    installFaunaLayer(*m_canvas, state.specimens());
    installFloraLayers(*m_canvas, state.specimens());
    new WorkRefit(state.image(), m_canvas->layerSystem(), state.selection(), state.specimens(),
                  this);
    new ZoomKeys(state.zoom(), this);
    // The hint is a child of the canvas area, so it is laid over the canvas rather than beside it.
    m_emptyHint = new EmptyCanvasHint(state.messages(), state.image(), m_canvasArea);

    m_toolbar = new MainToolbar({state.messages(), state.image(), state.zoom(), state.grid(),
                                 state.categories(), state.specimens(), state.modeHistory(),
                                 state.gridEvents(), state.workflow()},
                                m_toolbarRegion);
    m_toolbarLayout->addWidget(m_toolbar);
    new UndoKeys(state.modeHistory(), this);
    new CrossingNotice(state.messages(), state.specimens(), state.toasts(), this);
    new NumberKeys(state.workflow(), state.categories(), state.species(), state.specimens(), this);
    // Quit is wired now; Help and the file commands are set in finishBuilding, once their targets
    // exist.
    m_shortcuts = new WindowShortcuts(this);
    // The window's own close asks about unsaved work first.
    m_shortcuts->setAction(WindowCommand::Quit, [this] { window()->close(); });

    // Floating above the panels and the canvas, from bottom to top: the navigator, the
    // management button, notifications. Notifications sit beside the button, never on it.
    m_managementButton = new ManagementButton(this);
    // The button is parented to the window and floats over the panels and the canvas instead of
    // sitting in a layout.
    m_managementButton->floatInWindow(this);
    m_management = new ManagementWiring(*m_managementButton, state, dialogs, this);
    m_toast = new Toast(state.toasts(), state.messages(), this);
    // The toast is told the button's place, so notifications sit beside it, never on it.
    m_toast->keepClearOf(m_managementButton);
    // The navigator floats in the window, so the stack below can arrange it along with the button
    // and toasts.
    m_canvas->setNavigatorHost(this);
    auto *floating = new FloatingStack(this);
    floating->add(&m_canvas->navigator());
    floating->add(m_managementButton);
    floating->add(m_toast);
}

// m_saveLoad is assigned only near the end of this method, so it doubles as the "already built"
// flag.
void MainWindow::finishBuilding()
{
    if (m_saveLoad)
        return;
    AppState &state = m_state;
    m_modeHelp = new ModeHelp(state.messages(), state.workflow(), state.specimens(), this);
    // The toolbar's help button and the Help shortcut open the same dialog for the current mode.
    connect(m_toolbar, &MainToolbar::helpRequested, m_modeHelp, &ModeHelp::openForCurrentMode);
    m_shortcuts->setAction(WindowCommand::Help, [this] { m_modeHelp->openForCurrentMode(); });

    // The expanded view is built before any section body is installed; the expandedViewBuilt
    // connection adds the language menu to it.
    m_sidePanel->buildExpandedView();
    installCategorySections(*m_sidePanel, state.messages(), state.image(), state.workflow(),
                            state.selection(), state.grid(), state.categories());
    installFaunaSections(*m_sidePanel, state.messages(), state.species(), state.specimens());
    installFloraSections(*m_sidePanel, state.messages(), state.species(), state.specimens(),
                         state.image(), state.selection());
    installSummarySections(*m_sidePanel, state);
    // SaveLoadController reads the panel and the holders, so it is created only after every
    // section body is in place.
    m_saveLoad = new SaveLoadController(
        *m_sidePanel,
        SaveLoadHolders{state.messages(), state.toasts(), state.workflow(), state.image(),
                        state.selection(), state.grid(), state.categories(), state.species(),
                        state.specimens()},
        m_dialogs, this);
    connectSaveLoad(*m_sidePanel, *m_saveLoad);
    connectWindowShortcuts(*m_shortcuts, *m_sidePanel, *m_saveLoad, state.messages(),
                           state.toasts());

    // The empty canvas's button and a dropped photo open it as the image section's button does
    // (and as the window's open key does).
    Section *section = m_sidePanel->section(SectionKey::Image);
    if (auto *image = qobject_cast<ImageStationSection *>(section ? section->content() : nullptr)) {
        connect(m_emptyHint, &EmptyCanvasHint::openRequested, image,
                &ImageStationSection::chooseImage);
        m_fileDrop = new FileDrop(*this, state, *image, *m_saveLoad);
    }
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    // The base class runs first; the panel is then given the new width.
    QWidget::resizeEvent(event);
    m_sidePanel->setWindowWidth(event->size().width());
}

} // namespace duvuved
