#include "HostWindow.h"

#include "app/AppState.h"
#include "app/LoadingScreen.h"
#include "app/MainWindow.h"
#include "app/RecoveryOffer.h"
#include "app/UnsavedWork.h"
#include "app/sections/ImageStationSection.h"
#include "app/sidepanel/WorkflowSidePanel.h"
#include "base/LanguageProvider.h"
#include "base/Messages.h"
#include "base/QtTranslations.h"
#include "base/io/FileDialogsQt.h"
#include "base/widgets/PlainToolTips.h"
#include "base/widgets/Section.h"
#include "canvas/ImageProvider.h"
#include "files/RecoveryJournal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QIcon>
#include <QLoggingCategory>
#include <QTimer>

namespace duvuved {

// Off unless asked for (QT_LOGGING_RULES="duvuved.startup.info=true"): the start-up benchmark
// reads the moment the main window first paints.
Q_LOGGING_CATEGORY(lcStartup, "duvuved.startup", QtWarningMsg)

void configureApplication(QApplication &app)
{
    app.setApplicationName(QStringLiteral("duvuved"));
    app.setApplicationDisplayName(QStringLiteral("Duvuved"));
    app.setApplicationVersion(QStringLiteral(DUVUVED_VERSION));
    app.setOrganizationName(QStringLiteral("duvuved"));
    app.setOrganizationDomain(QStringLiteral("com.varivid2.3.2.app"));
    app.setDesktopFileName(QStringLiteral("duvuved"));
}

void installApplicationIcon()
{
    QIcon icon;
    for (int size : {16, 32, 128, 256})
        icon.addFile(QStringLiteral(":/appicon/duvuved.svg"), QSize(size, size));
    QApplication::setWindowIcon(icon);
}

HostWindow::HostWindow(QWidget *parent) : HostWindow(nullptr, parent) {}

HostWindow::HostWindow(std::unique_ptr<FileDialogs> dialogs, QWidget *parent)
    : QMainWindow(parent), m_dialogs(std::move(dialogs)), m_messages(new Messages(this))
{
    if (!m_dialogs)
        m_dialogs = std::make_unique<FileDialogsQt>(this, m_messages);
    setWindowTitle(QStringLiteral("Duvuved"));
    // Names in tooltips show as the user typed them, in every view and dialog.
    PlainToolTips::install(this);
    resize(800, 600);
    setCentralWidget(new LoadingScreen(this));
    connect(m_messages, &Messages::activeLanguageChanged, this, &HostWindow::catalogActivated);
    new QtTranslations(*m_messages, this);
    // The French catalog loads once the loading screen is on screen.
    QTimer::singleShot(0, this, [this] {
        if (m_messages->load(QStringLiteral("fr")))
            startRunning();
    });
}

HostWindow::~HostWindow()
{
    // Views go before the holders they read.
    delete m_unsaved; // and the recovery offer with it
    m_unsaved = nullptr;
    m_recovery = nullptr;
    delete takeCentralWidget();
    m_main = nullptr;
}

bool HostWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_main && event->type() == QEvent::Paint) {
        m_main->removeEventFilter(this);
        qCInfo(lcStartup) << "main window painted";
        // After this frame is on screen, not inside its painting.
        QTimer::singleShot(0, this, &HostWindow::finishStart);
    }
    return QMainWindow::eventFilter(watched, event);
}

void HostWindow::closeEvent(QCloseEvent *event)
{
    if (m_unsaved && !m_closeAllowed && m_unsaved->isUnsaved()) {
        event->ignore();
        m_unsaved->askBeforeDiscarding([this] {
            m_closeAllowed = true;
            close();
        });
        return;
    }
    QMainWindow::closeEvent(event);
}

void HostWindow::openImageWhenStarted(const QString &path)
{
    m_startImage = path;
    if (m_started)
        openStartImage();
}

void HostWindow::openStartImage()
{
    const QString path = std::exchange(m_startImage, QString());
    if (path.isEmpty() || !m_main)
        return;
    Section *section = m_main->sidePanel()->section(SectionKey::Image);
    if (auto *image = qobject_cast<ImageStationSection *>(section ? section->content() : nullptr))
        image->openImage(path);
}

void HostWindow::startRunning()
{
    m_state = std::make_unique<AppState>(*m_messages);
    m_main = new MainWindow(*m_state, *m_dialogs, this);
    setCentralWidget(m_main);
    m_state->language().applyPersistedLanguage();
    // What the first frame does not show waits until the frame is on screen. A window that is
    // not shown has no frame to wait for.
    if (isVisible())
        m_main->installEventFilter(this);
    else
        finishStart();
}

void HostWindow::finishStart()
{
    m_main->finishBuilding();
    m_state->image().prepareDecoders();
    m_unsaved = new UnsavedWork(
        *m_state, *m_main,
        m_recoveryFolder.isEmpty() ? RecoveryJournal::defaultFolder() : m_recoveryFolder, this);
    installApplicationIcon();
    m_started = true;
    Q_EMIT started();
    // Work left unsaved by a run that did not end normally is offered first; a photograph
    // named on the command line waits for the answer and gives way to a restored analysis.
    m_recovery = new RecoveryOffer(*m_state, *m_main, *m_unsaved, m_unsaved);
    auto *recovery = m_recovery;
    connect(recovery, &RecoveryOffer::finished, this, [this](bool restored) {
        if (restored)
            m_startImage.clear();
        openStartImage();
    });
    if (!recovery->offer())
        openStartImage();
}

} // namespace duvuved
