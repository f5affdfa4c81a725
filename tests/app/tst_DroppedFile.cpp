/*
 * Checks droppedFileKind, which sorts a dropped path into Photo, Analysis, CategorySet,
 * FaunaCatalog, FloraCatalog or Other. The rows show that the extension decides first, in any
 * letter case, and that a .json file is then named by a top-level "fileType" text found near its
 * start. Every case writes real files into a QTemporaryDir, so the kind is read from disk; further
 * cases cover folders, missing files, pipes and files too large to read whole. writeFile reports
 * success only when the whole content was written.
 */
#include "TestRegistry.h"

#include "app/DroppedFile.h"
#include "base/io/JsonFileType.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace duvuved;

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // A short write fails too, so no case runs on a truncated file.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class DroppedFileTest : public QObject
{
    Q_OBJECT
private slots:
    void kinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("kind");

        const QByteArray analysis =
            R"({"fileType": "vodeza-deridezi-data", "schemaVersion": "3.0.0"})";
        // The content "x" is no image: for photos the extension alone decides.
        QTest::newRow("photo, camera's upper case") << "IMG_0001.JPG" << QByteArray("x") << "Photo";
        QTest::newRow("photo, mixed case") << "quadrat.Tiff" << QByteArray("x") << "Photo";
        QTest::newRow("analysis") << "a.json" << analysis << "Analysis";
        QTest::newRow("analysis, upper-case extension") << "A.JSON" << analysis << "Analysis";
        // A UTF-8 byte-order mark before the object must be skipped.
        QTest::newRow("analysis with byte-order mark")
            << "a.json" << QByteArray("\xEF\xBB\xBF") + analysis << "Analysis";
        // The member need not come first; the list and object before it must be stepped over.
        QTest::newRow("kind after other members")
            << "a.json"
            << QByteArray(
                   R"({"name": "x", "list": [1, {"a": 2}], "fileType": "vodeza-deridezi-data"})")
            << "Analysis";
        QTest::newRow("category set")
            << "c.json" << QByteArray(R"({"fileType":"vodeza-deridezi-categories"})")
            << "CategorySet";
        QTest::newRow("fauna catalog")
            << "f.json" << QByteArray(R"({"fileType":"vodeza-deridezi-fauna-species"})")
            << "FaunaCatalog";
        QTest::newRow("flora catalog")
            << "f.json" << QByteArray(R"({"fileType":"vodeza-deridezi-flora-species"})")
            << "FloraCatalog";
        // The extension is checked before the content, so analysis text in a .txt file stays
        // Other.
        QTest::newRow("analysis text in a .txt") << "a.txt" << analysis << "Other";
        QTest::newRow("kind of another program")
            << "s.json" << QByteArray(R"({"fileType":"something-else"})") << "Other";
        // Only a top-level member with a text value counts: one nested in an object or a list, a
        // list value, or the same words inside another string all give Other.
        QTest::newRow("kind only inside a member")
            << "n.json" << QByteArray(R"({"meta": {"fileType": "vodeza-deridezi-data"}})")
            << "Other";
        QTest::newRow("kind only inside a list")
            << "n.json" << QByteArray(R"([{"fileType": "vodeza-deridezi-data"}])") << "Other";
        QTest::newRow("kind that is not a text")
            << "n.json" << QByteArray(R"({"fileType": ["vodeza-deridezi-data"]})") << "Other";
        QTest::newRow("kind in a text value")
            << "n.json"
            << QByteArray("{\"note\": \"\\\"fileType\\\": \\\"vodeza-deridezi-data\\\"\"}")
            << "Other";
        QTest::newRow("not JSON") << "n.json" << QByteArray("fileType: vodeza-deridezi-data")
                                  << "Other";
        // An empty file is Other, like text that is not JSON.
        QTest::newRow("empty") << "n.json" << QByteArray() << "Other";
    }

    void kinds()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(writeFile(path, content));
        // toString turns the kind into its name, so rows compare plain text.
        QCOMPARE(toString(droppedFileKind(path)), kind);
    }

    // Only regular files: a folder or a pipe named like a photo or an analysis is nothing the
    // program opens, and a pipe must not hold the window up waiting for data.
    void onlyRegularFiles()
    {
        QTemporaryDir dir;
        // A directory whose name ends in .json must not be taken for a file.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.json")));
        QCOMPARE(toString(droppedFileKind(dir.filePath(QStringLiteral("folder.json")))),
                 QStringLiteral("Other"));
        QCOMPARE(toString(droppedFileKind(dir.filePath(QStringLiteral("missing.jpg")))),
                 QStringLiteral("Other"));
#ifdef Q_OS_UNIX
        for (const QString &name : {QStringLiteral("pipe.json"), QStringLiteral("pipe.jpg")}) {
            const QByteArray path = QFile::encodeName(dir.filePath(name));
            // A zero return means the pipe exists, so the next call really meets a pipe and must
            // come back without blocking.
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
            QCOMPARE(toString(droppedFileKind(QString::fromLocal8Bit(path))),
                     QStringLiteral("Other"));
        }
#endif
    }

    // The kind is read from the start of the file only: a file of 2 GB answers at once, and a
    // kind that comes only after the first part of a file is not looked for.
    void readsOnlyTheStart()
    {
        QTemporaryDir dir;
        const QString huge = dir.filePath(QStringLiteral("huge.json"));
        {
            QFile file(huge);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{\"fileType\": \"vodeza-deridezi-data\", \"name\": \"");
            // The rest of the file, without taking the disk: a hole of zero bytes.
            QVERIFY(file.resize(qint64(2) << 30));
        }
        QCOMPARE(toString(droppedFileKind(huge)), QStringLiteral("Analysis"));

        const QString late = dir.filePath(QStringLiteral("late.json"));
        // kJsonFileTypePrefixBytes of 'x' after the ten opening bytes push "fileType" past that
        // many bytes from the start, beyond what is read, so the kind is Other.
        QVERIFY(writeFile(late, "{\"name\": \"" + QByteArray(kJsonFileTypePrefixBytes, 'x') +
                                    "\", \"fileType\": \"vodeza-deridezi-data\"}"));
        QCOMPARE(toString(droppedFileKind(late)), QStringLiteral("Other"));
    }
};

DUVUVED_TEST(DroppedFileTest)
#include "tst_DroppedFile.moc"
