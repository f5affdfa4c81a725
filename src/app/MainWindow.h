#pragma once

#include <QWidget>

namespace duvuved {

class AppState;

// Lays out the regions of the main window: side panel, middle column with toolbar and
// canvas area, and the floating management button. It holds no logic of its own.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(AppState &state, QWidget *parent = nullptr);

private:
    AppState &m_state;
};

} // namespace duvuved
