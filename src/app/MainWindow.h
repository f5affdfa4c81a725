#pragma once

#include <QWidget>

class QFrame;
class QVBoxLayout;

namespace duvuved {

class AppState;

// Lays out the regions of the main window: the side panel at the left, the middle column
// with the toolbar above the canvas area, and the floating management button. It holds no
// logic of its own.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(AppState &state, QWidget *parent = nullptr);

    QWidget *sidePanelRegion() const { return m_sidePanelRegion; }
    QWidget *middleColumn() const { return m_middle; }
    QWidget *toolbarRegion() const { return m_toolbarRegion; }
    QFrame *canvasArea() const { return m_canvasArea; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeFloatingWidgets();

    AppState &m_state;
    QWidget *m_sidePanelRegion = nullptr;
    QWidget *m_middle = nullptr;
    QWidget *m_toolbarRegion = nullptr;
    QVBoxLayout *m_toolbarLayout = nullptr;
    QFrame *m_canvasArea = nullptr;
    QVBoxLayout *m_canvasLayout = nullptr;
};

} // namespace duvuved
