/*
 * Tests category set files and the section that loads and saves them. categorysetfile::text writes
 * a fixed member layout and categorysetfile::read reads it back or refuses it with one message.
 * CategorySetSection is driven through real button clicks, with file dialogs answered from a
 * script, messages in English and files in a temporary folder. A load reads the file off the
 * interface thread and ends with loadFinished; only then are the toasts and category lists
 * checked. Saving goes through a naming dialog, then a save dialog or the downloads folder.
 */
#include "TestRegistry.h"

#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "base/io/FileAccess.h"
#include "base/io/FileDialogsScripted.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/FileNameDialog.h"
#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"
#include "files/CategorySetFile.h"
#include "files/CategorySetSection.h"
#include "files/SpeciesCatalogFile.h"

#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "CompareByText.h"

using namespace duvuved;

namespace {

// Seven milliseconds make the millisecond field visible in the written text ("00.007Z"); adding
// one more gives a distinct lastModifiedAt.
const QDateTime kWritten = QDateTime(QDate(2025, 6, 28), QTime(9, 15, 0, 7), Qt::UTC);

// A non-ASCII name with guillemets and an rgba colour with spaces check that text is written as
// given.
Category gravel()
{
    return {QStringLiteral("9d1c6f3e-2b4a-4c8d-9e7f-0a1b2c3d4e5f"),
            QStringLiteral("Gravier « fin »"), QStringLiteral("rgba(10, 20, 30, 0.5)")};
}

// Builds a minimal file around a categories value; a different fileType can be passed to test that
// files of another type are refused.
QByteArray fileWith(const QByteArray &categories,
                    const QByteArray &fileType = "\"vodeza-deridezi-categories\"")
{
    return "{\"fileType\": " + fileType + ", \"categories\": " + categories + "}";
}

// The section with its holders, dialogs answered from a script and files in a scratch folder.
struct CategorySectionFixture
{
    // Members are built in declaration order, so the folder, dialogs and holders exist before
    // files and section, which are built from them.
    QTemporaryDir folder;
    Messages messages;
    CategoryProvider categories;
    ToastProvider toasts;
    FileDialogsScripted dialogs;
    // The downloads folder lies inside the temporary folder, so saves that fall back to it stay in
    // the scratch area.
    FileAccess files{dialogs, folder.filePath(QStringLiteral("downloads"))};
    // The section starts with this name; saveThroughNamingDialog and saveFailureKeepsTheDialogOpen
    // see it as the dialog's first suggestion.
    QString fileName = QStringLiteral("categories");
    CategorySetSection section{messages, categories, toasts, files, fileName};

    // English messages let the tests compare toasts with literal English text.
    CategorySectionFixture() { messages.load(QStringLiteral("en")); }

    // Writes the content under the scratch folder and returns its path even if the file could not
    // be opened.
    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        return path;
    }
    // Clicks "Load Cat." and waits until the file, read off the interface thread, is dealt with.
    void clickLoad()
    {
        // The spy is made before the click so a load that finishes quickly is still counted.
        QSignalSpy finished(&section, &CategorySetSection::loadFinished);
        QTest::mouseClick(section.loadButton(), Qt::LeftButton);
        // QTRY_VERIFY keeps the event loop running until the background read has been dealt with;
        // exactly one loadFinished must follow.
        QTRY_VERIFY(!section.isLoading());
        QCOMPARE(finished.count(), 1);
    }
};

} // namespace

class CategorySetFileTest : public QObject
{
    Q_OBJECT
private slots:
    void writesMembersInOrderWithoutFinalLineFeed()
    {
        // The second time is written as lastModifiedAt, the first as createdAt.
        const QString text = categorysetfile::text({gravel()}, kWritten, kWritten.addMSecs(1));
        QCOMPARE(text, QStringLiteral("{\n"
                                      "  \"fileType\": \"vodeza-deridezi-categories\",\n"
                                      "  \"schemaVersion\": \"1.0.0\",\n"
                                      "  \"createdAt\": \"2025-06-28T09:15:00.007Z\",\n"
                                      "  \"lastModifiedAt\": \"2025-06-28T09:15:00.008Z\",\n"
                                      "  \"categories\": [\n"
                                      "    {\n"
                                      "      \"id\": \"9d1c6f3e-2b4a-4c8d-9e7f-0a1b2c3d4e5f\",\n"
                                      "      \"name\": \"Gravier « fin »\",\n"
                                      "      \"color\": \"rgba(10, 20, 30, 0.5)\"\n"
                                      "    }\n"
                                      "  ]\n"
                                      "}"));
    }

    void readsWhatItWrites()
    {
        // The detailed built-in set plus gravel must come back equal, order included.
        const QList<Category> list = detailedCategorySet() + QList<Category>{gravel()};
        const auto read = categorysetfile::read(
            categorysetfile::text(list, kWritten, kWritten).toUtf8(), QStringLiteral("x"));
        QVERIFY(!read.error);
        QCOMPARE(read.categories, list);
    }

    // Every file the program cannot take whole is refused with one message; an empty list is
    // not an error of the reader (the section warns about it).
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        const QString invalid = QStringLiteral("categorySet.load.invalid");
        const QString notJson = QStringLiteral("notJson");
        // A valid entry used to build rows where a later entry or the file itself is at fault.
        const QByteArray good =
            "{\"id\": \"a\", \"name\": \"A\", \"color\": \"rgba(1, 2, 3, 0.5)\"}";
        QTest::newRow("not JSON") << QByteArray("{\"fileType\": ") << notJson;
        // A hundred nested arrays are refused like unparsable text, not as an invalid category
        // file.
        QTest::newRow("too deep") << QByteArray(100, '[') + QByteArray(100, ']') << notJson;
        QTest::newRow("analysis file")
            << fileWith("[" + good + "]", "\"vodeza-deridezi-data\"") << invalid;
        QTest::newRow("no fileType") << QByteArray("{\"categories\": []}") << invalid;
        QTest::newRow("categories not a list") << fileWith("{}") << invalid;
        QTest::newRow("categories missing")
            << QByteArray("{\"fileType\": \"vodeza-deridezi-categories\"}") << invalid;
        QTest::newRow("not an object") << QByteArray("[1, 2]") << invalid;
        QTest::newRow("entry not an object") << fileWith("[" + good + ", 3]") << invalid;
        QTest::newRow("id missing")
            << fileWith("[{\"name\": \"A\", \"color\": \"rgba(1, 2, 3, 0.5)\"}]") << invalid;
        QTest::newRow("id empty")
            << fileWith("[{\"id\": \"\", \"name\": \"A\", \"color\": \"#102030\"}]") << invalid;
        QTest::newRow("id a number")
            << fileWith("[{\"id\": 4, \"name\": \"A\", \"color\": \"#102030\"}]") << invalid;
        QTest::newRow("name missing")
            << fileWith("[{\"id\": \"a\", \"color\": \"#102030\"}]") << invalid;
        QTest::newRow("colour unreadable")
            << fileWith("[{\"id\": \"a\", \"name\": \"A\", \"color\": \"sea\"}]") << invalid;
        QTest::newRow("colour missing")
            << fileWith("[" + good + ", {\"id\": \"b\", \"name\": \"B\"}]") << invalid;
        // An empty list reads without error; the section, not the reader, warns about it.
        QTest::newRow("empty list") << fileWith("[]") << QString();
        const auto entry = [](const QByteArray &id, const QByteArray &name) {
            return "{\"id\": \"" + id + "\", \"name\": \"" + name + "\", \"color\": \"#102030\"}";
        };
        // A repeated id refuses the whole file even though the entries are otherwise valid.
        QTest::newRow("id given twice") << fileWith("[" + entry("a", "A") + ", " + entry("b", "B") +
                                                    ", " + entry("a", "C") + "]")
                                        << invalid;
        // One character past a 200-character field is refused; namesAtTheBoundAreTaken checks that
        // 200 are taken.
        QTest::newRow("name past the bound")
            << fileWith("[" + entry("a", QByteArray(201, 'X')) + "]") << invalid;
        QTest::newRow("id past the bound")
            << fileWith("[" + entry(QByteArray(201, 'a'), "A") + "]") << invalid;
        QTest::newRow("colour past the bound")
            << fileWith("[{\"id\": \"a\", \"name\": \"A\", \"color\": \"rgba(1, 2, 3," +
                        QByteArray(200, ' ') + "0.5)\"}]")
            << invalid;
    }
    void refusals()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        // The second argument is the message returned for text that does not parse, as the "not
        // JSON" and "too deep" rows expect.
        const auto read = categorysetfile::read(text, QStringLiteral("notJson"));
        // value_or(QString()) makes "no error" compare equal to the empty expected message of the
        // empty-list row.
        QCOMPARE(read.error.value_or(QString()), error);
        // On every refusal, and on an empty list, no categories come back.
        QVERIFY(read.categories.isEmpty());
    }

    // The message of each way a load ends, with and without native dialogs.
    void loadMessages_data()
    {
        // native picks the platform save/open dialog; otherwise the program's own chooser answers,
        // with its own outcomes and messages.
        QTest::addColumn<bool>("native");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("severity");
        using O = FileDialogs::Result::Outcome;
        const QByteArray analysis = "{\"fileType\": \"vodeza-deridezi-data\", \"categories\": []}";
        const int info = int(Severity::Info);
        QTest::newRow("native cancelled")
            << true << int(O::Cancelled) << QByteArray() << "File selection was cancelled" << info;
        QTest::newRow("native failed")
            << true << int(O::Failed) << QByteArray() << "Cannot load category file" << info;
        QTest::newRow("native not JSON")
            << true << int(O::Chosen) << QByteArray("{") << "Cannot load category file" << info;
        QTest::newRow("native analysis file")
            << true << int(O::Chosen) << analysis << "Invalid category file format" << info;
        QTest::newRow("native empty list")
            << true << int(O::Chosen) << fileWith("[]") << "The loaded file contains no categories"
            << int(Severity::Warning);
        // A cancelled chooser shows no toast at all, while a cancelled native dialog tells the
        // user.
        QTest::newRow("chooser cancelled")
            << false << int(O::Cancelled) << QByteArray() << QString() << info;
        QTest::newRow("chooser no file")
            << false << int(O::NoFile) << QByteArray() << "Unable to load category data" << info;
        QTest::newRow("chooser not JSON") << false << int(O::Chosen) << QByteArray("nope")
                                          << "Unable to load category data" << info;
        QTest::newRow("chooser analysis file")
            << false << int(O::Chosen) << analysis << "Invalid category file format" << info;
    }
    void loadMessages()
    {
        QFETCH(bool, native);
        QFETCH(int, outcome);
        QFETCH(QByteArray, content);
        QFETCH(QString, toast);
        QFETCH(int, severity);
        CategorySectionFixture f;
        f.dialogs.setNativeDialogsAvailable(native);
        // A path is given only for a chosen file; the other outcomes carry none.
        FileDialogs::Result answer{FileDialogs::Result::Outcome(outcome), {}, {}};
        if (answer.outcome == FileDialogs::Result::Outcome::Chosen)
            answer.path = f.write(QStringLiteral("in.json"), content);
        if (native)
            f.dialogs.answerOpen(answer);
        else
            f.dialogs.answerChooser(answer);
        // A known list is set first so the test can check that no outcome, not even an empty file,
        // replaces it.
        f.categories.setCategories(detailedCategorySet());

        f.clickLoad();
        QCOMPARE(f.dialogs.calls().size(), 1); // never a second chooser
        if (native)
            QCOMPARE(f.dialogs.calls().first().type.description, QStringLiteral("Category Files"));
        QCOMPARE(f.toasts.isOpen(), !toast.isEmpty());
        if (!toast.isEmpty()) {
            QCOMPARE(f.toasts.message(), toast);
            QCOMPARE(int(f.toasts.severity()), severity);
        }
        QCOMPARE(f.categories.categories(), detailedCategorySet());
    }

    // Built-in ids with other colours replace the list as read; painted cells keep theirs.
    void loadReplacesListNotCells()
    {
        CategorySectionFixture f;
        CellCategories cells;
        cells.insert(1, simpleCategorySet().at(0));
        f.categories.setCellCategories(cells);
        QList<Category> loaded = simpleCategorySet();
        loaded[0].color = QStringLiteral("rgba(0, 0, 255, 0.5)");
        loaded.append(gravel());
        f.dialogs.answerOpen(FileDialogs::Result::chosen(
            f.write(QStringLiteral("set.json"),
                    categorysetfile::text(loaded, kWritten, kWritten).toUtf8())));

        f.clickLoad();
        QCOMPARE(f.categories.categories(), loaded);
        // Painted cells keep the category value they were painted with; only the list is replaced.
        QCOMPARE(f.categories.cellCategories(), cells);
        QCOMPARE(f.toasts.message(), QStringLiteral("Categories loaded successfully"));
        QCOMPARE(f.toasts.severity(), Severity::Success);
    }

    // Save asks for a name ("categories" at first, then the last one typed), refuses a blank
    // one, writes "<name>.json" untrimmed and reports it.
    void saveThroughNamingDialog()
    {
        CategorySectionFixture f;
        f.categories.setCategories({gravel()});
        // The save dialog's answer is queued before the click that opens it.
        f.dialogs.answerSave(
            FileDialogs::Result::chosen(f.folder.filePath(QStringLiteral("a.json"))));
        QTest::mouseClick(f.section.saveButton(), Qt::LeftButton);
        FileNameDialog *dialog = f.section.nameDialog();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->field()->text(), QStringLiteral("categories"));
        dialog->field()->selectAll();
        // A name of only spaces disables Save.
        QTest::keyClicks(dialog->field(), QStringLiteral("   "));
        QVERIFY(!dialog->saveButton()->isEnabled());
        dialog->field()->selectAll();
        // The trailing space is kept, so the file is offered as "reef .json".
        QTest::keyClicks(dialog->field(), QStringLiteral("reef "));
        QVERIFY(dialog->saveButton()->isEnabled());
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

        QVERIFY(!dialog->isVisible());
        QCOMPARE(f.dialogs.calls().first().suggestedName, QStringLiteral("reef .json"));
        QCOMPARE(f.dialogs.calls().first().type, FileType::JSON);
        QCOMPARE(f.toasts.message(), QStringLiteral("Categories saved successfully"));
        QFile written(f.folder.filePath(QStringLiteral("a.json")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(categorysetfile::read(written.readAll(), {}).categories,
                 QList<Category>{gravel()});

        // The name typed last is offered again; a cancelled native dialog writes to downloads.
        f.dialogs.answerSave(FileDialogs::Result::cancelled());
        QTest::mouseClick(f.section.saveButton(), Qt::LeftButton);
        QCOMPARE(dialog->field()->text(), QStringLiteral("reef "));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QVERIFY(QFile::exists(f.files.downloadsDirectory() + QStringLiteral("/reef .json")));
    }

    // A name as long as a field takes is read; the whole list of a real file is.
    void namesAtTheBoundAreTaken()
    {
        Category longest = gravel();
        // 200 é are 400 UTF-8 bytes yet are taken, while 201 X are refused, so the name bound is
        // not 200 bytes.
        longest.name = QString(200, QChar(0x00e9));
        const auto read = categorysetfile::read(
            categorysetfile::text({longest}, kWritten, kWritten).toUtf8(), QStringLiteral("x"));
        QCOMPARE(read.categories, QList<Category>{longest});
    }

    // A file larger than a category set can be is not read at all; the list stays.
    void fileLargerThanASetIsRefused()
    {
        CategorySectionFixture f;
        f.categories.setCategories(simpleCategorySet());
        QByteArray text = categorysetfile::text({gravel()}, kWritten, kWritten).toUtf8();
        // Spaces after the opening brace keep the JSON valid, so the file is refused for its size
        // alone: it exceeds kMaxFileBytes by the length of the written text.
        text.insert(1, QByteArray(int(categorysetfile::kMaxFileBytes), ' '));
        f.dialogs.answerOpen(
            FileDialogs::Result::chosen(f.write(QStringLiteral("big.json"), text)));
        f.clickLoad();
        QCOMPARE(f.toasts.message(), QStringLiteral("Cannot load category file"));
        QCOMPARE(f.categories.categories(), simpleCategorySet());
    }

    // The Load button rests while the file is read off the interface thread; the list changes
    // only once it is read.
    void readsOffTheInterfaceThread()
    {
        CategorySectionFixture f;
        f.dialogs.answerOpen(FileDialogs::Result::chosen(
            f.write(QStringLiteral("set.json"),
                    categorysetfile::text({gravel()}, kWritten, kWritten).toUtf8())));
        QSignalSpy finished(&f.section, &CategorySetSection::loadFinished);
        QTest::mouseClick(f.section.loadButton(), Qt::LeftButton);
        // These checks run before the event loop gets control back, so the read is still pending:
        // loading, Load disabled, list unchanged.
        QVERIFY(f.section.isLoading());
        QVERIFY(!f.section.loadButton()->isEnabled());
        QVERIFY(f.categories.categories() != QList<Category>{gravel()});
        // wait() runs the event loop until loadFinished or its timeout.
        QVERIFY(finished.wait());
        QVERIFY(f.section.loadButton()->isEnabled());
        QCOMPARE(f.categories.categories(), QList<Category>{gravel()});
    }

    // Category and catalog files take the same colours: those every painter reads.
    void oneColourRuleForBothFiles_data()
    {
        QTest::addColumn<QByteArray>("color");
        QTest::addColumn<bool>("paintable");
        QTest::newRow("rgba") << QByteArray("rgba(10, 20, 30, 0.5)") << true;
        QTest::newRow("rgb") << QByteArray("rgb(10, 20, 30)") << true;
        QTest::newRow("hex") << QByteArray("#4caf50") << true;
        QTest::newRow("short hex") << QByteArray("#4a5") << true;
        QTest::newRow("name") << QByteArray("coral") << true;
        QTest::newRow("not a colour") << QByteArray("banana") << false;
        QTest::newRow("empty") << QByteArray("") << false;
        QTest::newRow("hex cut short") << QByteArray("#4caf5") << false;
    }
    void oneColourRuleForBothFiles()
    {
        QFETCH(QByteArray, color);
        QFETCH(bool, paintable);
        // The same colour goes into a category file and into a species catalog group, and both
        // readers must agree.
        const auto categories = categorysetfile::read(
            fileWith("[{\"id\": \"a\", \"name\": \"A\", \"color\": \"" + color + "\"}]"), {});
        const auto catalog = speciescatalogfile::read(
            "{\"fileType\": \"vodeza-deridezi-fauna-species\", \"groups\": [{\"id\": \"g\", "
            "\"type\": \"fauna\", \"name\": \"G\", \"color\": \"" +
            color + "\"}], \"species\": []}");
        // An error is expected exactly when the colour is not paintable; "#4caf5" has five hex
        // digits and is refused.
        QCOMPARE(!categories.error, paintable);
        QCOMPARE(!catalog.error, paintable);
    }

    // A save that fails keeps the naming dialog open with the error and the name typed, so
    // the user can try again; editing the name clears the error.
    void saveFailureKeepsTheDialogOpen()
    {
        CategorySectionFixture f;
        f.dialogs.setNativeDialogsAvailable(false);
        // The downloads folder cannot be made: a file stands where it should be.
        const QString blocker = f.write(QStringLiteral("downloads"), "x");
        QTest::mouseClick(f.section.saveButton(), Qt::LeftButton);
        FileNameDialog *dialog = f.section.nameDialog();
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(f.toasts.message(), QStringLiteral("Failed to save categories"));
        QCOMPARE(f.toasts.severity(), Severity::Error);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->error(), QStringLiteral("Failed to save categories"));
        QCOMPARE(dialog->field()->text(), QStringLiteral("categories"));

        QVERIFY(QFile::remove(blocker));
        // Removing the blocker lets the next save succeed. Typing "s" after "categories" gives
        // "categoriess", the name the file is checked under.
        QTest::keyClick(dialog->field(), Qt::Key_S);
        QVERIFY(dialog->error().isEmpty());
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(f.toasts.message(), QStringLiteral("Categories saved successfully"));
        QVERIFY(QFile::exists(f.files.downloadsDirectory() + QStringLiteral("/categoriess.json")));
    }
};

DUVUVED_TEST(CategorySetFileTest)
#include "tst_CategorySetFile.moc"
