#include "HostWindow.h"

#include "app/AppState.h"
#include "app/LanguageProvider.h"
#include "app/LoadingScreen.h"
#include "app/MainWindow.h"
#include "app/Messages.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

namespace duvuved {

void configureApplication(QApplication &app)
{
    app.setApplicationName(QStringLiteral("duvuved"));
    app.setApplicationDisplayName(QStringLiteral("Duvuved"));
    app.setApplicationVersion(QStringLiteral(DUVUVED_VERSION));
    app.setOrganizationName(QStringLiteral("duvuved"));
    app.setOrganizationDomain(QStringLiteral("com.varivid2.3.2.app"));
    app.setDesktopFileName(QStringLiteral("duvuved"));
    QIcon icon;
    for (int size : {16, 32, 128, 256})
        icon.addFile(QStringLiteral(":/appicon/duvuved.svg"), QSize(size, size));
    app.setWindowIcon(icon);
}

HostWindow::HostWindow(QWidget *parent) : QMainWindow(parent), m_messages(new Messages(this))
{
    setWindowTitle(QStringLiteral("Duvuved"));
    resize(800, 600);
    setCentralWidget(new LoadingScreen(this));
    // The French catalog loads once the loading screen is on screen.
    QTimer::singleShot(0, this, [this] {
        if (m_messages->load(QStringLiteral("fr")))
            startRunning();
    });
}

HostWindow::~HostWindow()
{
    // Views go before the holders they read.
    delete takeCentralWidget();
    m_main = nullptr;
}

void HostWindow::startRunning()
{
    m_state = std::make_unique<AppState>(*m_messages);
    m_main = new MainWindow(*m_state, this);
    setCentralWidget(m_main);
    m_state->language().applyPersistedLanguage();
    Q_EMIT started();
}

} // namespace duvuved
