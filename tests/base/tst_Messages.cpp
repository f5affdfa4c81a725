/*
 * Tests for Messages, which loads a per-language JSON catalog from a directory and formats its
 * entries with MessageFormat. Before each test, init writes valid fr and en catalogs, a truncated
 * de file and a non-object it file into a temporary directory. A successful load replaces the
 * active catalog and emits activeLanguageChanged. A failed load keeps the previous catalog and
 * logs why. Malformed or non-string entries are logged, and an unknown identifier shows itself.
 * Tests that build Messages without a path use the packaged catalogs instead.
 */
#include "TestRegistry.h"

#include "base/Messages.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace duvuved;

namespace {

// Counts the language changes that reach it, as a view's retranslate() would see them.
class LanguageProbe : public QWidget
{
public:
    // Number of LanguageChange events this widget has received.
    int changes = 0;

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++changes;
        // Forwards to the base class so Qt's default change handling still runs.
        QWidget::changeEvent(event);
    }
};

void writeFile(const QString &path, const QByteArray &content)
{
    // Opening with WriteOnly truncates the file that the previous test's init wrote. QFile closes
    // and flushes when it goes out of scope.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray catalog(const QJsonObject &messages)
{
    return QJsonDocument(messages).toJson();
}

} // namespace

class MessagesTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function. m_dir lives as long as the test object, so each run
    // overwrites the same files.
    void init()
    {
        QVERIFY(m_dir.isValid());
        // "broken" must be logged as malformed yet kept, showing its source. The number 5 is not a
        // string, so it must be skipped with an "Ignored message" warning.
        writeFile(m_dir.filePath(QStringLiteral("fr.json")),
                  catalog({{"cells", "{count, plural, one {# cellule} other {# cellules}}"},
                           {"greeting", "Bonjour <0>{name}</0> !<1/>Bienvenue"},
                           {"broken", "Bonjour {name"},
                           {"number", 5},
                           {"image", "Charger l'image"}}));
        writeFile(m_dir.filePath(QStringLiteral("en.json")),
                  catalog({{"cells", "{count, plural, one {# cell} other {# cells}}"},
                           {"greeting", "Hello <0>{name}</0>!<1/>Welcome"}}));
        // The de catalog is truncated JSON, so parsing fails with a message that mentions an
        // offset. The it catalog parses, but its root is an array, not an object.
        writeFile(m_dir.filePath(QStringLiteral("de.json")), "{\"cells\": \"Zellen\",");
        writeFile(m_dir.filePath(QStringLiteral("it.json")), "[\"cells\"]");
    }

    void looksUpInTheActiveLanguage()
    {
        // The expected warnings are registered before load, because load emits them while parsing
        // the fr catalog.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Malformed message")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^Ignored message number of locale fr")));
        Messages messages(m_dir.path());
        QVERIFY(messages.load(QStringLiteral("fr")));
        QCOMPARE(messages.text(QStringLiteral("cells"), {{"count", 0}}),
                 QStringLiteral("0 cellule"));
        QCOMPARE(messages.text(QStringLiteral("image")), QStringLiteral("Charger l'image"));
        // Plain text keeps "&" as is. Rich text wraps <0> in <b>, escapes the value's "&", and
        // turns <1/> into <br/>.
        QCOMPARE(messages.text(QStringLiteral("greeting"), {{"name", "Léa & co"}}),
                 QStringLiteral("Bonjour Léa & co !Bienvenue"));
        QCOMPARE(messages.richText(QStringLiteral("greeting"), {{"name", "Léa & co"}}),
                 QStringLiteral("Bonjour <b>Léa &amp; co</b> !<br/>Bienvenue"));

        QVERIFY(messages.load(QStringLiteral("en")));
        QCOMPARE(messages.activeLanguage(), QStringLiteral("en"));
        QCOMPARE(messages.text(QStringLiteral("cells"), {{"count", 0}}), QStringLiteral("0 cells"));
        QCOMPARE(messages.text(QStringLiteral("cells"), {{"count", 1000000}}),
                 QStringLiteral("1,000,000 cells"));
        // A message only the previous catalog had is gone with it.
        QVERIFY(!messages.contains(QStringLiteral("image")));
        // An identifier missing from the active catalog formats as the identifier itself.
        QCOMPARE(messages.text(QStringLiteral("image")), QStringLiteral("image"));
    }

    void missingIdentifierShowsItself()
    {
        Messages messages(m_dir.path());
        // Before any load, every lookup falls back to the identifier.
        QCOMPARE(messages.text(QStringLiteral("cells")), QStringLiteral("cells")); // nothing loaded
        QVERIFY(messages.load(QStringLiteral("en")));
        QCOMPARE(messages.text(QStringLiteral("panel.no.such")), QStringLiteral("panel.no.such"));
        // An unknown identifier is HTML-escaped in rich text like any other text.
        QCOMPARE(messages.richText(QStringLiteral("a<b>&c")), QStringLiteral("a&lt;b&gt;&amp;c"));
    }

    void faultyMessagesAreLoggedAndShowTheirSource()
    {
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("^Malformed message broken of locale fr: expected")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^Ignored message number of locale fr")));
        Messages messages(m_dir.path());
        QVERIFY(messages.load(QStringLiteral("fr")));
        // The malformed entry ignores the supplied name and shows its source verbatim.
        QCOMPARE(messages.text(QStringLiteral("broken"), {{"name", "x"}}),
                 QStringLiteral("Bonjour {name"));
        QVERIFY(!messages.contains(QStringLiteral("number")));
        QCOMPARE(messages.text(QStringLiteral("number")), QStringLiteral("number"));
    }

    void failedLoadKeepsTheActiveCatalog_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("reason");
        // Each row pairs a failing code with text expected in both the error string and the
        // warning: a missing file, a code that is empty or contains path characters, a JSON parse
        // error, or a non-object root.
        QTest::newRow("no catalog") << QStringLiteral("es") << QStringLiteral("no catalog");
        QTest::newRow("not a language code")
            << QStringLiteral("../fr") << QStringLiteral("not a language code");
        QTest::newRow("empty code") << QString() << QStringLiteral("not a language code");
        QTest::newRow("broken JSON") << QStringLiteral("de") << QStringLiteral("offset");
        QTest::newRow("not an object") << QStringLiteral("it") << QStringLiteral("not an object");
    }
    void failedLoadKeepsTheActiveCatalog()
    {
        QFETCH(QString, code);
        QFETCH(QString, reason);
        Messages messages(m_dir.path());
        QVERIFY(messages.load(QStringLiteral("en")));
        // The spy is attached after the en load succeeds, so it records only what the failing load
        // emits, which must be nothing.
        QSignalSpy activeSpy(&messages, &Messages::activeLanguageChanged);
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to load locale %1: .*%2")
                                                 .arg(QRegularExpression::escape(code), reason)));
        QString error;
        QVERIFY(!messages.load(code, &error));
        QVERIFY(error.contains(reason));
        QCOMPARE(messages.activeLanguage(), QStringLiteral("en"));
        QCOMPARE(messages.text(QStringLiteral("cells"), {{"count", 2}}), QStringLiteral("2 cells"));
        QCOMPARE(activeSpy.count(), 0);
    }

    void packagedCatalogsLoad()
    {
        // The default constructor reads the packaged catalogs. fr and en must exist there, and xx
        // must fail with a warning.
        Messages messages;
        QVERIFY(messages.load(QStringLiteral("fr")));
        QVERIFY(messages.load(QStringLiteral("en")));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Failed to load locale xx: ")));
        QVERIFY(!messages.load(QStringLiteral("xx")));
    }

    // Texts that count things agree with the count in both languages (French takes the
    // singular for 0 and 1).
    void countedWordsAgreeWithTheCount_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QVariantList>("counts");
        QTest::addColumn<QString>("text");
        // The identifiers come from the packaged catalogs, not from the temporary directory.
        const QString saved = QStringLiteral("speciesFile.save.success");
        const QString loaded = QStringLiteral("speciesFile.load.success");
        QTest::newRow("fr saved, ones") << "fr" << saved << QVariantList{1, 1, 0, 1}
                                        << "Catalogue enregistré : 1 groupe, 1 espèce, "
                                           "0 élément supprimé, 1 personnalisation";
        QTest::newRow("fr saved, many") << "fr" << saved << QVariantList{2, 3, 4, 5}
                                        << "Catalogue enregistré : 2 groupes, 3 espèces, "
                                           "4 éléments supprimés, 5 personnalisations";
        QTest::newRow("fr loaded") << "fr" << loaded << QVariantList{1, 2, 1, 0}
                                   << "Chargé 1 groupe personnalisé, 2 espèces, "
                                      "1 élément supprimé, 0 personnalisation";
        QTest::newRow("en saved, ones") << "en" << saved << QVariantList{1, 1, 0, 1}
                                        << "Catalog saved: 1 group, 1 species, 0 deleted items, "
                                           "1 customization";
        QTest::newRow("en loaded, many") << "en" << loaded << QVariantList{2, 2, 2, 2}
                                         << "Loaded 2 custom groups, 2 species, 2 deleted items, "
                                            "2 customizations";
        QTest::newRow("en one specimen")
            << "en"
            << "rExport.fauna.count" << QVariantList{1} << "1 specimen";
        QTest::newRow("fr cells") << "fr"
                                  << "rExport.category.count" << QVariantList{225}
                                  << "225 cellules";
    }
    void countedWordsAgreeWithTheCount()
    {
        QFETCH(QString, language);
        QFETCH(QString, id);
        QFETCH(QVariantList, counts);
        QFETCH(QString, text);
        Messages messages;
        QVERIFY(messages.load(language));
        // Positional values first, then the named customisation counts and the lone counts.
        const QStringList names{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                QStringLiteral("customizationCount")};
        QVariantMap values;
        // Counts are assigned by position to "0", "1", "2" and "customizationCount". For "en one
        // specimen", only {1} is given, so only "0" is set.
        for (qsizetype i = 0; i < counts.size(); ++i)
            values.insert(names.at(i), counts.at(i));
        // QVariantList::value returns an invalid QVariant past the end, so shorter rows leave
        // these extra counts unset. For example, faunaCount takes counts[0], which is 1 for the
        // specimen row.
        values.insert(QStringLiteral("loadedCustomizationCount"), counts.value(3));
        values.insert(QStringLiteral("faunaCount"), counts.value(0));
        values.insert(QStringLiteral("categoryCount"), counts.value(0));
        QCOMPARE(messages.text(id, values), text);
    }

    // Checks that a successful load delivers LanguageChange to a shown top-level widget and to its
    // child.
    void loadReachesEveryWidget()
    {
        LanguageProbe window;
        auto *child = new LanguageProbe;
        child->setParent(&window);
        window.show();
        Messages messages(m_dir.path());
        QSignalSpy activeSpy(&messages, &Messages::activeLanguageChanged);
        QVERIFY(messages.load(QStringLiteral("en")));
        // A successful load emits the signal exactly once, carrying the new language code.
        QCOMPARE(activeSpy.count(), 1);
        QCOMPARE(activeSpy.at(0).at(0).toString(), QStringLiteral("en"));
        // QTRY_VERIFY keeps processing events until the child has counted a change, so the check
        // does not depend on delivery being synchronous.
        QTRY_VERIFY(child->changes > 0);
        QVERIFY(window.changes > 0);
    }

private:
    // Holds the catalogs that init writes, for all test functions of this object.
    QTemporaryDir m_dir;
};

DUVUVED_TEST(MessagesTest)
#include "tst_Messages.moc"
