/*
 * Checks the French and English message catalogs under src/locales against each other and against
 * the sources. initTestCase() reads both catalogs once. The tests then require: the same
 * identifiers in both; every message compiling with MessageFormat, with the same argument names in
 * both languages; and every identifier the sources look up existing in both. Lookups are found by
 * regular expressions run over each .cpp and .h under src, after withoutComments() has blanked the
 * comments. scannerFindsLookups() fixes what that scan counts and what it skips.
 */
#include "TestRegistry.h"

#include "base/MessageFormat.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <map>

using namespace duvuved;

namespace {

QString repositoryRoot()
{
    // DUVUVED_TEST_DATA is pasted in as a string literal; cleanPath() folds the three ".." steps
    // into a plain path.
    return QDir::cleanPath(QStringLiteral(DUVUVED_TEST_DATA "/../../.."));
}

// The source with its comments blanked out (line breaks kept), so that examples written in
// comments are not taken for lookups.
QString withoutComments(const QString &source)
{
    // Comment characters are replaced with spaces in a copy, so lengths and line breaks stay as
    // they were. String and character literals get their own states, so "//" inside a quoted
    // string is not treated as a comment.
    QString out = source;
    enum class State { Code, String, Char, LineComment, BlockComment } state = State::Code;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        const QChar next = i + 1 < out.size() ? out[i + 1] : QChar();
        switch (state) {
        case State::Code:
            if (c == QLatin1Char('"'))
                state = State::String;
            else if (c == QLatin1Char('\''))
                state = State::Char;
            else if (c == QLatin1Char('/') && next == QLatin1Char('/'))
                state = State::LineComment;
            else if (c == QLatin1Char('/') && next == QLatin1Char('*'))
                state = State::BlockComment;
            if (state == State::LineComment || state == State::BlockComment) {
                out[i] = out[i + 1] = QLatin1Char(' ');
                ++i;
            }
            break;
        case State::String:
        case State::Char:
            // A backslash skips the next character, so an escaped quote does not end the literal.
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == (state == State::String ? QLatin1Char('"') : QLatin1Char('\'')))
                state = State::Code;
            break;
        case State::LineComment:
            // The newline itself is kept, so line numbers in the blanked text stay the same.
            if (c == QLatin1Char('\n'))
                state = State::Code;
            else
                out[i] = QLatin1Char(' ');
            break;
        case State::BlockComment:
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                out[i] = out[i + 1] = QLatin1Char(' ');
                ++i;
                state = State::Code;
            } else if (c != QLatin1Char('\n')) {
                out[i] = QLatin1Char(' ');
            }
            break;
        }
    }
    return out;
}

// The message identifiers a source file looks up: a literal written straight into a text() or
// richText() call, or marked with DUVUVED_MESSAGE_ID where a table keeps it for later.
QStringList lookedUpIdentifiers(const QString &source)
{
    // Matches text( or richText( only when the QStringLiteral is followed directly by ',' or ')'.
    // A literal joined with "+ name" is a prefix and does not match. The lowercase name and the
    // word boundary keep setText and getText out.
    static const QRegularExpression call(
        QStringLiteral("\\b(?:text|richText)\\s*\\(\\s*QStringLiteral\\s*\\(\\s*\"((?:[^\"\\\\]|"
                       "\\\\.)*)\"\\s*\\)\\s*[,)]"));
    static const QRegularExpression marked(
        QStringLiteral("\\bDUVUVED_MESSAGE_ID\\s*\\(\\s*\"((?:[^\"\\\\]|\\\\.)*)\"\\s*\\)"));
    const QString code = withoutComments(source);
    QStringList ids;
    // All call matches come first and marked ones after, so the list follows the pattern order,
    // not source order.
    for (const auto *pattern : {&call, &marked}) {
        auto it = pattern->globalMatch(code);
        while (it.hasNext())
            ids.append(it.next().captured(1));
    }
    return ids;
}

// A missing or unreadable file gives an empty object, which initTestCase() then reports.
QJsonObject readCatalog(const QString &code)
{
    QFile file(repositoryRoot() + QStringLiteral("/src/locales/%1.json").arg(code));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Text that is not a JSON object also gives an empty object here.
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString listed(const QStringList &items)
{
    return items.join(QStringLiteral(", "));
}

} // namespace

class CatalogsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_fr = readCatalog(QStringLiteral("fr"));
        m_en = readCatalog(QStringLiteral("en"));
        QVERIFY2(!m_fr.isEmpty() && !m_en.isEmpty(),
                 qPrintable(QStringLiteral("no catalogs under %1").arg(repositoryRoot())));
    }

    // Both directions are checked, so a failure names the catalog that holds the extra
    // identifiers.
    void bothCatalogsHoldTheSameIdentifiers()
    {
        const QStringList fr = m_fr.keys();
        const QStringList en = m_en.keys();
        QStringList onlyFr;
        QStringList onlyEn;
        for (const QString &id : fr) {
            if (!m_en.contains(id))
                onlyFr.append(id);
        }
        for (const QString &id : en) {
            if (!m_fr.contains(id))
                onlyEn.append(id);
        }
        QVERIFY2(onlyFr.isEmpty(),
                 qPrintable(QStringLiteral("only in fr.json: ") + listed(onlyFr)));
        QVERIFY2(onlyEn.isEmpty(),
                 qPrintable(QStringLiteral("only in en.json: ") + listed(onlyEn)));
    }

    // Iterates the French catalog only; identifiers found only in English are caught by the test
    // above. A value that is not a string on either side is reported, and compiling it is skipped.
    void everyMessageCompilesWithTheSameArguments()
    {
        QStringList faults;
        for (auto it = m_fr.begin(); it != m_fr.end(); ++it) {
            const QJsonValue en = m_en.value(it.key());
            if (!it.value().isString() || !en.isString()) {
                faults.append(it.key() + QStringLiteral(": not a text"));
                continue;
            }
            QString frError;
            QString enError;
            const MessageFormat frMessage = MessageFormat::compile(it.value().toString(), &frError);
            const MessageFormat enMessage = MessageFormat::compile(en.toString(), &enError);
            if (!frError.isEmpty())
                faults.append(it.key() + QStringLiteral(" (fr): ") + frError);
            if (!enError.isEmpty())
                faults.append(it.key() + QStringLiteral(" (en): ") + enError);
            // Argument names are compared as whole lists, so a name missing from either language
            // is reported.
            if (frMessage.argumentNames() != enMessage.argumentNames())
                faults.append(it.key() + QStringLiteral(": fr uses {%1}, en uses {%2}")
                                             .arg(listed(frMessage.argumentNames()),
                                                  listed(enMessage.argumentNames())));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void scannerFindsLookups_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("plain call")
            << QStringLiteral("m_messages.text(QStringLiteral(\"panel.save\"));")
            << QStringList{QStringLiteral("panel.save")};
        QTest::newRow("values over lines")
            << QStringLiteral(
                   "messages.richText(\n    QStringLiteral( \"a.b\" ),\n    {{\"n\", 1}});")
            << QStringList{QStringLiteral("a.b")};
        QTest::newRow("marked in a table")
            << QStringLiteral("{Step::X, DUVUVED_MESSAGE_ID(\"workflow.x\")},")
            << QStringList{QStringLiteral("workflow.x")};
        QTest::newRow("comments ignored")
            << QStringLiteral(
                   "// text(QStringLiteral(\"a\"))\n/* richText(QStringLiteral(\"b\")) */ "
                   "x = \"// not a comment\"; text(QStringLiteral(\"c\"))")
            << QStringList{QStringLiteral("c")};
        // The literal is followed by "+ name", not by ',' or ')', so nothing is found.
        QTest::newRow("prefix is no identifier")
            << QStringLiteral("text(QStringLiteral(\"mode.\") + name)") << QStringList{};
        QTest::newRow("other functions")
            << QStringLiteral(
                   "setText(QStringLiteral(\"Loading...\")); getText(QStringLiteral(\"x\"))")
            << QStringList{};
    }
    void scannerFindsLookups()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, ids);
        QCOMPARE(lookedUpIdentifiers(source), ids);
    }

    void everyLookedUpIdentifierExists()
    {
        // A sorted map, so the failure list comes out in identifier order.
        std::map<QString, QStringList> usedAt; // identifier -> files
        QDirIterator files(repositoryRoot() + QStringLiteral("/src"),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QStringList ids = lookedUpIdentifiers(QString::fromUtf8(file.readAll()));
            for (const QString &id : ids)
                usedAt[id].append(QDir(repositoryRoot()).relativeFilePath(path));
        }
        // The language menu's tooltip shows that the scan reaches the sources at all.
        QVERIFY(usedAt.count(QStringLiteral("language.menu.tooltip")) == 1);

        QStringList missing;
        // Each identifier lists the languages that lack it together with the files that use it.
        for (const auto &[id, paths] : usedAt) {
            QStringList languages;
            if (!m_fr.contains(id))
                languages.append(QStringLiteral("fr"));
            if (!m_en.contains(id))
                languages.append(QStringLiteral("en"));
            if (!languages.isEmpty())
                missing.append(QStringLiteral("%1 (missing in %2; used in %3)")
                                   .arg(id, listed(languages), listed(paths)));
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

private:
    QJsonObject m_fr;
    QJsonObject m_en;
};

DUVUVED_TEST(CatalogsTest)
#include "tst_Catalogs.moc"
