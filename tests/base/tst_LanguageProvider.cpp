/*
 * Tests LanguageProvider, which switches the active Messages catalog and stores the chosen code in
 * QSettings under "language". A switch only marks the provider as changing at first. The catalog
 * is loaded on a later event loop turn, then the locale is updated, the code is persisted and
 * changeFinished is emitted with the code and whether the switch worked. The tests check that
 * order with signal spies, and the cases where a switch is skipped, fails, is replaced by a second
 * choice, or comes from the persisted setting at start.
 */
#include "TestRegistry.h"

#include "base/LanguageProvider.h"
#include "base/Messages.h"

#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace duvuved;

namespace {

// The settings key the provider persists under; every test reads and clears it.
const QString kKey = QStringLiteral("language");

// The holders as start-up leaves them: the French catalog active, nothing switched yet.
struct Fixture
{
    // A failed load is recorded here as a test failure, with the fixture left as it is.
    Fixture() { QVERIFY(messages.load(QStringLiteral("fr"))); }

    Messages messages;
    LanguageProvider language{messages};
};

} // namespace

class LanguageProviderTest : public QObject
{
    Q_OBJECT
private slots:
    // Removed before and after each test, so one test's choice is never seen by the next or left
    // in the user's settings.
    void init() { QSettings().remove(kKey); }
    void cleanup() { QSettings().remove(kKey); }

    void languagesInMenuOrder()
    {
        const QList<Language> expected{{QStringLiteral("fr"), QStringLiteral("Français")},
                                       {QStringLiteral("en"), QStringLiteral("English")}};
        QCOMPARE(LanguageProvider::languages(), expected);
        QCOMPARE(LanguageProvider::defaultLanguage(), QStringLiteral("fr"));
    }

    void switchLoadsOnALaterTurnAndPersists()
    {
        Fixture f;
        QCOMPARE(f.language.currentLocale(), QStringLiteral("fr"));
        QSignalSpy changingSpy(&f.language, &LanguageProvider::isChangingChanged);
        QSignalSpy localeSpy(&f.language, &LanguageProvider::currentLocaleChanged);
        QSignalSpy finishedSpy(&f.language, &LanguageProvider::changeFinished);

        // A switch only starts here: nothing is loaded or stored until the event loop runs.
        f.language.changeLanguage(QStringLiteral("en"));
        // The spinner gets a chance to show before the catalog loads.
        QVERIFY(f.language.isChanging());
        QCOMPARE(f.language.currentLocale(), QStringLiteral("fr"));
        QCOMPARE(f.messages.activeLanguage(), QStringLiteral("fr"));
        QVERIFY(!QSettings().contains(kKey));

        // changeFinished carries the code and whether the switch worked.
        QVERIFY(finishedSpy.wait());
        QCOMPARE(finishedSpy.at(0).at(0).toString(), QStringLiteral("en"));
        QCOMPARE(finishedSpy.at(0).at(1).toBool(), true);
        QVERIFY(!f.language.isChanging());
        QCOMPARE(f.language.currentLocale(), QStringLiteral("en"));
        QCOMPARE(f.messages.activeLanguage(), QStringLiteral("en"));
        QCOMPARE(QSettings().value(kKey).toString(), QStringLiteral("en"));
        QCOMPARE(localeSpy.count(), 1);
        // isChanging went true then false, once each, around the one change of locale.
        QCOMPARE(changingSpy.count(), 2);
        QCOMPARE(changingSpy.at(0).at(0).toBool(), true);
        QCOMPARE(changingSpy.at(1).at(0).toBool(), false);

        f.language.changeLanguage(QStringLiteral("fr"));
        QVERIFY(finishedSpy.wait());
        QCOMPARE(f.messages.activeLanguage(), QStringLiteral("fr"));
        QCOMPARE(QSettings().value(kKey).toString(), QStringLiteral("fr"));
    }

    void choosingTheCurrentLanguageDoesNothing()
    {
        Fixture f;
        // A value unlike any code shows whether the provider wrote the key.
        QSettings().setValue(kKey, QStringLiteral("kept"));
        QSignalSpy changingSpy(&f.language, &LanguageProvider::isChangingChanged);
        QSignalSpy activeSpy(&f.messages, &Messages::activeLanguageChanged);
        f.language.changeLanguage(QStringLiteral("fr"));
        QVERIFY(!f.language.isChanging());
        // Lets any queued work run, to show that choosing French while French is active queues
        // none.
        QTest::qWait(20);
        QCOMPARE(changingSpy.count(), 0);
        QCOMPARE(activeSpy.count(), 0);
        QCOMPARE(QSettings().value(kKey).toString(), QStringLiteral("kept"));
    }

    void failedSwitchKeepsEverything()
    {
        Fixture f;
        QSettings().setValue(kKey, QStringLiteral("fr"));
        QSignalSpy localeSpy(&f.language, &LanguageProvider::currentLocaleChanged);
        QSignalSpy finishedSpy(&f.language, &LanguageProvider::changeFinished);
        // Both warnings of a failed load are expected, so they do not count as failures.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Failed to load locale xx: ")));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Failed to change language: .+")));
        f.language.changeLanguage(QStringLiteral("xx"));
        QVERIFY(f.language.isChanging());
        QVERIFY(finishedSpy.wait());
        QCOMPARE(finishedSpy.at(0).at(1).toBool(), false);
        QVERIFY(!f.language.isChanging());
        QCOMPARE(f.language.currentLocale(), QStringLiteral("fr"));
        QCOMPARE(f.messages.activeLanguage(), QStringLiteral("fr"));
        QCOMPARE(QSettings().value(kKey).toString(), QStringLiteral("fr"));
        QCOMPARE(localeSpy.count(), 0);
    }

    // Two choices in one turn: only one switch finishes, French wins and, since French was already
    // active, nothing is persisted.
    void choiceDuringASwitchReplacesTheWaitingOne()
    {
        Fixture f;
        QSignalSpy finishedSpy(&f.language, &LanguageProvider::changeFinished);
        f.language.changeLanguage(QStringLiteral("en"));
        f.language.changeLanguage(QStringLiteral("fr"));
        QVERIFY(finishedSpy.wait());
        QCOMPARE(finishedSpy.count(), 1);
        QCOMPARE(f.language.currentLocale(), QStringLiteral("fr"));
        QCOMPARE(f.messages.activeLanguage(), QStringLiteral("fr"));
        QVERIFY(!QSettings().contains(kKey));
    }

    // Columns: the value stored before start (invalid meaning none), the locale expected
    // afterwards, and whether a switch is started. Only "en" really changes the locale; an unknown
    // or malformed code starts a switch that fails and leaves French.
    void persistedLanguageAtStart_data()
    {
        QTest::addColumn<QVariant>("persisted");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("switches");
        QTest::newRow("nothing persisted") << QVariant() << QStringLiteral("fr") << false;
        QTest::newRow("fr") << QVariant(QStringLiteral("fr")) << QStringLiteral("fr") << false;
        QTest::newRow("en") << QVariant(QStringLiteral("en")) << QStringLiteral("en") << true;
        QTest::newRow("unknown code")
            << QVariant(QStringLiteral("xx")) << QStringLiteral("fr") << true;
        QTest::newRow("not a code")
            << QVariant(QStringLiteral("../../etc")) << QStringLiteral("fr") << true;
    }
    void persistedLanguageAtStart()
    {
        QFETCH(QVariant, persisted);
        QFETCH(QString, locale);
        QFETCH(bool, switches);
        if (persisted.isValid())
            QSettings().setValue(kKey, persisted);
        Fixture f;
        QSignalSpy finishedSpy(&f.language, &LanguageProvider::changeFinished);
        // Only failing switches, where French stays after a switch, expect the load warnings.
        if (locale == QLatin1String("fr") && switches) {
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^Failed to load locale ")));
            QTest::ignoreMessage(
                QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to change language: ")));
        }
        f.language.applyPersistedLanguage();
        QCOMPARE(f.language.isChanging(), switches);
        // French stays on screen until the persisted catalog is active.
        QCOMPARE(f.messages.activeLanguage(), QStringLiteral("fr"));
        if (switches)
            QVERIFY(finishedSpy.wait());
        QCOMPARE(f.language.currentLocale(), locale);
        QCOMPARE(f.messages.activeLanguage(), locale);
        // An unknown code stays persisted, so the same attempt is made at the next start.
        QCOMPARE(QSettings().value(kKey), persisted);
    }
};

DUVUVED_TEST(LanguageProviderTest)
#include "tst_LanguageProvider.moc"
