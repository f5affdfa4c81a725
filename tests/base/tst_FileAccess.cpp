/*
 * Tests the file access layer: saving text with a dialog and falling back to the Downloads folder,
 * opening JSON through an open dialog or a chooser, making file names fit to use, and the Qt
 * desktop dialogs themselves. Most tests build an AccessFixture, in which a scripted dialog object
 * answers each dialog from a queued Result and records the kind and arguments of every call for
 * the test to check. The desktop dialog tests instead use a real FileDialogsQt and a
 * DialogAnswerer, which presses Enter or Escape in the modal dialog on a later event loop turn. On
 * Unix, one test caps the process file size to make a write fail half-way and then restores the
 * limit.
 */
#include "TestRegistry.h"

#include "base/Messages.h"
#include "base/io/FileAccess.h"
#include "base/io/FileDialogsQt.h"
#include "base/io/FileDialogsScripted.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace duvuved;

using Kind = FileDialogsScripted::Kind;
using Result = FileDialogs::Result;

namespace {

// One temporary tree per test, with a scripted dialog object and a FileAccess whose fallback
// folder is Downloads inside that tree.
struct AccessFixture
{
    QTemporaryDir root;
    // Members are initialised in declaration order, so root exists before these paths are taken
    // from it.
    QString downloads = root.filePath(QStringLiteral("Downloads"));
    QString chosenDir = root.filePath(QStringLiteral("chosen"));
    // Declared before files, which is built holding this object, so it must already be constructed
    // at that point.
    FileDialogsScripted dialogs;
    FileAccess files{dialogs, downloads};

    // Only the folder that picks land in is created; Downloads is left for saveFile to create, or
    // for a test to make by hand.
    AccessFixture() { QDir(root.path()).mkpath(QStringLiteral("chosen")); }

    // Returns the path whether or not the file could be opened, so a call can be used inline as
    // the path of the file it writes.
    QString write(const QString &path, const QByteArray &bytes) const
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    QStringList downloaded() const { return QDir(downloads).entryList(QDir::Files); }
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be read gives a marker instead of an empty array, so an expected empty
    // content can never match a file that is missing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A scripted dialog answer written in a data table: "chosen:<name>" (a file in the fixture's
// folder), "cancelled", "nofile", "failed", or "" for a dialog that must not come up.
Result answer(const QString &scripted, const QString &folder)
{
    // mid(7) skips the seven characters of "chosen:". "chosen:a.json" gives "<folder>/a.json", and
    // a bare "chosen:" gives "<folder>/", which is the folder itself.
    if (scripted.startsWith(QLatin1String("chosen:")))
        return Result::chosen(folder + QLatin1Char('/') + scripted.mid(7));
    if (scripted == QLatin1String("nofile"))
        return Result::noFile();
    if (scripted == QLatin1String("failed"))
        return Result::failed(QStringLiteral("broken"));
    // Every other text, "cancelled" and "" included, scripts a cancellation.
    return Result::cancelled();
}

// Answers the next file dialog that comes up as a user would: Enter on the file name it
// proposes, or Escape. What the dialog offered is kept for the test to check.
struct DialogAnswerer
{
    QStringList nameFilters;
    QString proposedFile;

    // Must be called before the blocking dialog call. The zero-delay timer then fires inside the
    // dialog's own event loop, and this captures this, so the answerer must outlive the dialog.
    void answerNext(bool accept)
    {
        QTimer::singleShot(0, [this, accept] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            // Re-queues itself on every turn until a QFileDialog is the active modal widget.
            if (!dialog)
                return answerNext(accept); // not up yet
            nameFilters = dialog->nameFilters();
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            proposedFile = name ? name->text() : QString();
            // When accepting, Return goes to the file name field so the typed name is taken; if
            // that field is not found, the key goes to the dialog itself.
            QTest::keyClick(accept && name ? static_cast<QWidget *>(name) : dialog,
                            accept ? Qt::Key_Return : Qt::Key_Escape);
        });
    }
};

} // namespace

class FileAccessTest : public QObject
{
    Q_OBJECT
private slots:
    // Columns: whether native dialogs are available, the scripted answer to the save dialog, and
    // whether the file is expected in Downloads rather than at the pick.
    void saveFile_data()
    {
        QTest::addColumn<bool>("native");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("inDownloads");
        QTest::newRow("file chosen") << true << "chosen:picked.txt" << false;
        QTest::newRow("dialog cancelled") << true << "cancelled" << true;
        QTest::newRow("dialog failed") << true << "failed" << true;
        QTest::newRow("closed without a file") << true << "nofile" << true;
        // The chosen folder has no "gone" subfolder, so the pick cannot be written and the save
        // falls back to Downloads.
        QTest::newRow("chosen file cannot be written") << true << "chosen:gone/picked.txt" << true;
        // With no native dialogs, no answer is scripted and no dialog must come up.
        QTest::newRow("no native dialogs") << false << "" << true;
    }
    void saveFile()
    {
        QFETCH(bool, native);
        QFETCH(QString, dialog);
        QFETCH(bool, inDownloads);
        AccessFixture f;
        f.dialogs.setNativeDialogsAvailable(native);
        if (native)
            f.dialogs.answerSave(answer(dialog, f.chosenDir));
        // A tab, a newline and an accented letter, so the byte comparison below checks the
        // encoding and that the text is not altered.
        const QString content = QStringLiteral("Station\tValue\nÉtang\t1");

        const FileAccess::SaveResult saved =
            f.files.saveFile(content, QStringLiteral("flore_P12.txt"), FileType::TEXT);

        // Every row ends with the file written somewhere: each outcome of the dialog other than a
        // writable pick leads to the Downloads fallback.
        QVERIFY(saved.written);
        // Exactly one save dialog when native dialogs are available, and none otherwise.
        QCOMPARE(f.dialogs.kinds(), native ? QList<Kind>{Kind::Save} : QList<Kind>{});
        if (native) {
            QCOMPARE(f.dialogs.calls().first().type, FileType::TEXT);
            QCOMPARE(f.dialogs.calls().first().suggestedName, QStringLiteral("flore_P12.txt"));
        }
        // The fallback keeps the suggested name, and a pick keeps the name the user chose.
        const QString expected = inDownloads ? QDir(f.downloads).filePath("flore_P12.txt")
                                             : QDir(f.chosenDir).filePath("picked.txt");
        QCOMPARE(saved.path, expected);
        QCOMPARE(saved.inDownloads, inDownloads);
        QCOMPARE(fileBytes(expected), content.toUtf8()); // UTF-8, no byte-order mark
        // Exactly one file is left in Downloads on fallback and none after a successful pick, so a
        // pick is never written twice.
        QCOMPARE(f.downloaded().size(), inDownloads ? 1 : 0);
    }

    // The desktop dialogs: the file type and the suggested name are offered, the extension is
    // added to a name typed without it, and dismissing the dialog is a cancellation.
    void desktopSaveDialog()
    {
        // Gives a real folder to accept a save into.
        QTemporaryDir folder;
        FileDialogsQt dialogs;
        DialogAnswerer answerer;
        answerer.answerNext(false);
        // The suggested name has no extension and is proposed as it stands, while the filter still
        // says .txt.
        QCOMPARE(dialogs.saveFileName(FileType::TEXT, QStringLiteral("faune_P12")).outcome,
                 Result::Outcome::Cancelled);
        QCOMPARE(answerer.nameFilters, QStringList{QStringLiteral("Text File (*.txt)")});
        QCOMPARE(answerer.proposedFile, QStringLiteral("faune_P12"));

        answerer.answerNext(true);
        // Accepting a suggested full path without an extension must give back that path with
        // ".json" added.
        const Result chosen =
            dialogs.saveFileName(FileType::JSON, folder.filePath(QStringLiteral("analysis")));
        QCOMPARE(chosen.outcome, Result::Outcome::Chosen);
        QCOMPARE(chosen.path, folder.filePath(QStringLiteral("analysis.json")));

        answerer.answerNext(false);
        // The chooser is given a bare extension, and its filter is just the glob, with no type
        // label.
        QCOMPARE(dialogs.chooseFile(QStringLiteral(".json")).outcome, Result::Outcome::Cancelled);
        QCOMPARE(answerer.nameFilters, QStringList{QStringLiteral("*.json")});
    }

    // The file type's label in the dialog is in the interface's language.
    void dialogLabelsTheTypeInTheLanguage_data()
    {
        QTest::addColumn<QString>("language"); // empty: no catalog given
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("filter");
        QTest::newRow("fr save") << "fr" << true << "Fichier JSON (*.json)";
        QTest::newRow("fr open") << "fr" << false << "Fichier JSON (*.json)";
        QTest::newRow("en save") << "en" << true << "JSON File (*.json)";
        QTest::newRow("no catalog") << "" << true << "JSON File (*.json)";
    }
    // Each row only dismisses the dialog; what is checked is the filter text the dialog offered.
    void dialogLabelsTheTypeInTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(bool, save);
        QFETCH(QString, filter);
        Messages messages;
        // A named language must load, or the row fails here rather than comparing against the
        // wrong labels.
        QVERIFY(language.isEmpty() || messages.load(language));
        // A null catalog is the "no catalog" row, which must still label the type in English.
        FileDialogsQt dialogs(nullptr, language.isEmpty() ? nullptr : &messages);
        DialogAnswerer answerer;
        answerer.answerNext(false);
        if (save)
            dialogs.saveFileName(FileType::JSON, QStringLiteral("P12_Output"));
        else
            dialogs.openFileName(FileType::JSON);
        QCOMPARE(answerer.nameFilters, QStringList{filter});
    }

    // With native dialogs off, the save goes straight to Downloads, where "data.json" and "data
    // (1).json" already exist, so the first free name is "data (2).json" and both old files stay
    // as they were.
    void downloadsNeverReplaceAFile()
    {
        AccessFixture f;
        f.dialogs.setNativeDialogsAvailable(false);
        // Made by hand because the fixture does not create Downloads and the two files must be
        // there before the save.
        QDir().mkpath(f.downloads);
        f.write(QDir(f.downloads).filePath("data.json"), "first");
        f.write(QDir(f.downloads).filePath("data (1).json"), "second");
        const auto saved =
            f.files.saveFile(QStringLiteral("{}"), QStringLiteral("data.json"), FileType::JSON);
        QCOMPARE(saved.path, QDir(f.downloads).filePath("data (2).json"));
        QCOMPARE(fileBytes(QDir(f.downloads).filePath("data.json")), QByteArray("first"));
        QCOMPARE(fileBytes(QDir(f.downloads).filePath("data (1).json")), QByteArray("second"));
        QCOMPARE(fileBytes(saved.path), QByteArray("{}"));
    }

    // The number goes before the last extension only. A name that starts with its only dot is
    // treated as having no extension, so ".json" becomes ".json (3)".
    void numberedFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("numbered");
        QTest::newRow("extension") << "a.txt"
                                   << "a (3).txt";
        QTest::newRow("last extension") << "a.b.json"
                                        << "a.b (3).json";
        QTest::newRow("none") << "README"
                              << "README (3)";
        QTest::newRow("leading dot is no extension") << ".json"
                                                     << ".json (3)";
    }
    void numberedFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, numbered);
        QCOMPARE(FileAccess::numberedFileName(name, 3), numbered);
    }

    // Blanks, accents, dots inside a name and, outside Windows, ':' '*' '?' are kept. Slashes
    // become '_', so "../../etc/passwd" stays one name. ".", ".." and "" become "download", while
    // "..." is kept.
    void safeFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("ordinary") << "categorisation_P12_quadrat_Output.txt"
                                  << "categorisation_P12_quadrat_Output.txt";
        QTest::newRow("blanks and accents kept") << " Étang 3 .json"
                                                 << " Étang 3 .json";
        QTest::newRow("typed as it stands") << "St..été: 1.json"
                                            << "St..été: 1.json";
        QTest::newRow("parent folder") << "../../etc/passwd"
                                       << ".._.._etc_passwd";
        QTest::newRow("station with a slash") << "faune_St/4_Output.txt"
                                              << "faune_St_4_Output.txt";
        QTest::newRow("one dot") << "."
                                 << "download";
        QTest::newRow("two dots") << ".."
                                  << "download";
        QTest::newRow("three dots") << "..."
                                    << "...";
        QTest::newRow("empty") << ""
                               << "download";
#ifdef Q_OS_WIN
        // Windows rows: backslashes, control and reserved characters become '_', a device name
        // such as "con" gets a leading '_', and trailing dots and blanks are dropped.
        QTest::newRow("backslashes") << "..\\..\\evil.txt"
                                     << ".._.._evil.txt";
        QTest::newRow("control and reserved characters") << "a\tb\nc:d*e?.txt"
                                                         << "a_b_c_d_e_.txt";
        QTest::newRow("device name") << "con.json"
                                     << "_con.json";
        QTest::newRow("trailing dots") << "name. ."
                                       << "name";
#else
        // Elsewhere only control characters, here tab, newline and 0x7f, become '_'.
        QTest::newRow("control characters only") << "a\tb\nc:d*e?\x7f.txt"
                                                 << "a_b_c:d*e?_.txt";
#endif
    }
    void safeFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(FileAccess::safeFileName(name), safe);
    }

    // Each é is 2 bytes in UTF-8, so the name is 605 bytes. With the 5-byte ".json" kept, at most
    // 117 é (234 bytes) fit in 240 bytes, and more than 100 characters must remain.
    void longNamesKeepTheirExtension()
    {
        const QString name = QString(300, QChar(0x00e9)) + QStringLiteral(".json");
        const QString safe = FileAccess::safeFileName(name);
        QVERIFY(safe.endsWith(QLatin1String(".json")));
        QVERIFY(safe.toUtf8().size() <= 240);
        QVERIFY(safe.size() > 100);
    }

    // A name of the longest length a text field takes is cut to whole characters (a surrogate
    // pair is never split); bench_analysis_file times it.
    void longNamesAreCutToWholeCharacters()
    {
        QString name;
        // Each fish is a surrogate pair in UTF-16 and 4 bytes in UTF-8.
        for (int i = 0; i < 16383; ++i)
            name += QString::fromUcs4(U"\U0001F41F");
        name += QStringLiteral("x.json");
        const QString safe = FileAccess::safeFileName(name);
        QVERIFY(safe.endsWith(QLatin1String(".json")));
        // 58 fish plus ".json" is 237 bytes, and a 59th fish would make 241, over 240. The "x" is
        // cut as well, since the extension is kept whole.
        QCOMPARE(safe.toUtf8().size(), 4 * 58 + 5); // 58 fish of 4 bytes within 240 bytes
        // The unit just before ".json" must not be a high surrogate: the cut ends after a whole
        // pair.
        QVERIFY(!safe.at(safe.size() - 6).isHighSurrogate());
    }

    // The dialog is shown here, since its recorded call is read, and it is cancelled so the save
    // falls back to Downloads. The cleaned name must be both what the dialog suggests and the
    // fallback file name.
    void suggestedNameCannotEscapeDownloads()
    {
        AccessFixture f;
        f.dialogs.answerSave(Result::cancelled());
        const auto saved =
            f.files.saveFile(QStringLiteral("x"), QStringLiteral("../escape.txt"), FileType::TEXT);
        QCOMPARE(f.dialogs.calls().first().suggestedName, QStringLiteral(".._escape.txt"));
        QCOMPARE(saved.path, QDir(f.downloads).filePath(".._escape.txt"));
        // Nothing lands one level up, beside Downloads, in the fixture root.
        QVERIFY(!QFile::exists(f.root.filePath(QStringLiteral("escape.txt"))));
    }

    // A 1000-byte file rewritten with 5 bytes must hold exactly those 5, with no old tail left
    // behind.
    void rewriteReplacesTheWholeFile()
    {
        AccessFixture f;
        const QString path =
            f.write(f.root.filePath(QStringLiteral("a.json")), QByteArray(1000, 'x'));
        QVERIFY(FileAccess::writeTextFile(path, QStringLiteral("short")));
        QCOMPARE(fileBytes(path), QByteArray("short"));
    }

#ifdef Q_OS_UNIX
    // A write that breaks off half-way (here: the file size limit of the process) fails and
    // leaves the file that was there as it was, and no stray file behind. A buffered write
    // took the cut-short write for success and put a truncated file in place.
    void failedWriteLeavesTheOldFileWhole()
    {
        AccessFixture f;
        const QByteArray old(600, 'o');
        const QString path = f.write(QDir(f.chosenDir).filePath("analysis.json"), old);
        const QString content(5000, QLatin1Char('n'));

        // The current limit is kept so it can be put back before any check runs.
        rlimit saved{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
        // With SIGXFSZ ignored, writing past the limit fails with an error instead of ending the
        // test process.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // 1024 bytes: the 600-byte old file fits, the 5000-byte new content does not.
        small.rlim_cur = 1024;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);

        QString error;
        const bool direct = FileAccess::writeTextFile(path, content, &error);
        // The save dialog picks the same path, so saveFile meets the same failure and then tries
        // Downloads.
        f.dialogs.answerSave(Result::chosen(path));
        const FileAccess::SaveResult viaDialog =
            f.files.saveFile(content, QStringLiteral("analysis.json"), FileType::JSON);

        // Restored before the first check, because a failing QVERIFY returns at once and would
        // leave the small limit on for every later test.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        QVERIFY(!direct);
        QVERIFY(!error.isEmpty());
        QVERIFY(!viaDialog.written); // the downloads folder is under the same limit
        QCOMPARE(fileBytes(path), old);
        // Only the original file is in the folder, so the failed write left no extra file there.
        QCOMPARE(QDir(f.chosenDir).entryList(QDir::Files), QStringList{"analysis.json"});
        QVERIFY(f.downloaded().isEmpty());
    }
#endif

    // Columns: native dialog availability, the open dialog's answer, the chooser's answer, the
    // dialog kinds expected in order, and the expected error key, or "" for success.
    void openJsonFile_data()
    {
        QTest::addColumn<bool>("native");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<QList<Kind>>("dialogs");
        QTest::addColumn<QString>("error");
        const QList<Kind> both{Kind::Open, Kind::Chooser};
        const QList<Kind> open{Kind::Open};
        const QList<Kind> chooser{Kind::Chooser};
        QTest::newRow("open dialog") << true << "chosen:a.json"
                                     << "" << open << "";
        // Cancelling the open dialog ends there; the chooser is not offered as a second try.
        QTest::newRow("open cancelled: no second chooser") << true << "cancelled"
                                                           << "" << open << "file.open.cancelled";
        // A failed open dialog, or a pick that cannot be read as in the next row, hands over to
        // the chooser.
        QTest::newRow("open failed, chooser picks") << true << "failed"
                                                    << "chosen:a.json" << both << "";
        QTest::newRow("unreadable pick, chooser cancelled")
            << true << "chosen:missing.json"
            << "cancelled" << both << "file.open.cancelled";
        QTest::newRow("chooser only") << false << ""
                                      << "chosen:a.json" << chooser << "";
        QTest::newRow("chooser without a file") << false << ""
                                                << "nofile" << chooser << "file.open.noFile";
        QTest::newRow("chooser cancelled") << false << ""
                                           << "cancelled" << chooser << "file.open.cancelled";
        QTest::newRow("chooser pick unreadable")
            << false << ""
            << "chosen:missing.json" << chooser << "file.open.loadFailed";
        // A bare "chosen:" picks the folder itself, which cannot be loaded as a file.
        QTest::newRow("chooser pick is a folder") << false << ""
                                                  << "chosen:" << chooser << "file.open.loadFailed";
        QTest::newRow("chooser failed") << false << ""
                                        << "failed" << chooser << "file.open.loadFailed";
    }
    void openJsonFile()
    {
        QFETCH(bool, native);
        QFETCH(QString, open);
        QFETCH(QString, chooser);
        QFETCH(QList<Kind>, dialogs);
        QFETCH(QString, error);
        AccessFixture f;
        // Whatever the file holds comes back unchanged: checking it is the caller's job.
        const QByteArray bytes = "\xef\xbb\xbfnot { json \xc3\xa9\r\n\t";
        // Only a.json exists in the chosen folder; "missing.json" rows pick a file that is not
        // there.
        f.write(QDir(f.chosenDir).filePath("a.json"), bytes);
        f.dialogs.setNativeDialogsAvailable(native);
        // An empty answer column scripts nothing, since that dialog must not come up.
        if (!open.isEmpty())
            f.dialogs.answerOpen(answer(open, f.chosenDir));
        if (!chooser.isEmpty())
            f.dialogs.answerChooser(answer(chooser, f.chosenDir));

        const FileAccess::OpenResult result = f.files.openJsonFile();

        QCOMPARE(f.dialogs.kinds(), dialogs);
        if (dialogs.first() == Kind::Open) {
            // The open dialog is given the whole JSON file type: label, MIME type, extension and
            // message key.
            QCOMPARE(f.dialogs.calls().first().type,
                     (FileType{QStringLiteral("JSON Files"), QStringLiteral("application/json"),
                               QStringLiteral(".json"), QStringLiteral("file.type.jsonFiles")}));
        }
        if (dialogs.last() == Kind::Chooser)
            QCOMPARE(f.dialogs.calls().last().extension, QStringLiteral(".json"));
        if (error.isEmpty()) {
            QVERIFY(!result.error);
            QCOMPARE(result.content, bytes);
        } else {
            // An error comes with no content at all.
            QCOMPARE(result.error, std::optional<QString>(error));
            QVERIFY(result.content.isEmpty());
        }
    }
};

DUVUVED_TEST(FileAccessTest)
#include "tst_FileAccess.moc"
