/*
 * Checks the start sequence of the host window. Before start-up finishes, it shows a loading
 * screen and has no app state. After the started signal, the main window is its central widget and
 * French is active. A stored language is applied after that French start, and an unknown stored
 * code leaves French in place without erasing the setting. Settings are cleared around each case,
 * so every start reads only what its case stored.
 */
#include "TestRegistry.h"

#include "app/AppState.h"
#include "app/LoadingScreen.h"
#include "app/MainWindow.h"
#include "base/LanguageProvider.h"
#include "base/Messages.h"
#include "host/HostWindow.h"

#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace duvuved;

class StartupTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { QSettings().clear(); }
    void cleanup() { QSettings().clear(); }

    void showsLoadingThenFrenchMainWindow()
    {
        HostWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Duvuved"));
        auto *loading = qobject_cast<LoadingScreen *>(window.centralWidget());
        QVERIFY(loading);
        auto *label = loading->findChild<QLabel *>();
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Loading..."));
        // Until start-up has run there is no app state, so state() is null.
        QVERIFY(!window.state());

        QSignalSpy started(&window, &HostWindow::started);
        QVERIFY(started.wait(5000));
        QVERIFY(window.mainWindow());
        QCOMPARE(window.centralWidget(), window.mainWindow());
        // With nothing stored, the messages and the language provider both start in French.
        QCOMPARE(window.state()->messages().activeLanguage(), QStringLiteral("fr"));
        QCOMPARE(window.state()->language().currentLocale(), QStringLiteral("fr"));
    }

    void persistedEnglishAppliesAfterFrench()
    {
        // Stored before the window is built, so that start-up reads it.
        QSettings().setValue(QStringLiteral("language"), QStringLiteral("en"));
        HostWindow window;
        QStringList activated;
        connect(&window, &HostWindow::catalogActivated, this,
                [&activated](const QString &code) { activated << code; });
        QSignalSpy started(&window, &HostWindow::started);
        QVERIFY(started.wait(5000));
        // The switch to English comes after started is emitted, so the check polls for it.
        QTRY_COMPARE(window.state()->language().currentLocale(), QStringLiteral("en"));
        // The main window is shown in French first and switches to English right after.
        QCOMPARE(activated, (QStringList{QStringLiteral("fr"), QStringLiteral("en")}));
        QCOMPARE(window.state()->messages().activeLanguage(), QStringLiteral("en"));
        QCOMPARE(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("en"));
    }

    void unknownPersistedCodeKeepsFrenchAndTheSetting()
    {
        QSettings().setValue(QStringLiteral("language"), QStringLiteral("xx"));
        HostWindow window;
        QSignalSpy started(&window, &HostWindow::started);
        QVERIFY(started.wait(5000));
        // Waits until no language change is in progress; otherwise French could still be about to
        // change.
        QTRY_VERIFY(!window.state()->language().isChanging());
        QCOMPARE(window.state()->language().currentLocale(), QStringLiteral("fr"));
        QCOMPARE(window.state()->messages().activeLanguage(), QStringLiteral("fr"));
        // The unknown code stays in settings and is not overwritten with "fr".
        QCOMPARE(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("xx"));
    }
};

DUVUVED_TEST(StartupTest)
#include "tst_Startup.moc"
