#include "MainWindow.h"

#include "AppState.h"

#include <QHBoxLayout>

namespace duvuved {

MainWindow::MainWindow(AppState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    new QHBoxLayout(this);
}

} // namespace duvuved
