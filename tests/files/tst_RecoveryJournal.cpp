#include "TestRegistry.h"

#include "tst_SaveLoadFixture.h"

#include "files/AnalysisFileReader.h"
#include "files/LeftCopies.h"
#include "files/RecoveryCopyFile.h"
#include "files/RecoveryGatherer.h"
#include "files/RecoveryJournal.h"

#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>

#include <memory>

#include <sys/stat.h>

using namespace duvuved;
using namespace duvuved::test;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A small analysis with a quadrat, cells, a station and a fauna marker.
void makeWork(SaveLoadFixture &f)
{
    f.selection.setSelection(SelectionArea{100, 50, 400, 300});
    f.selection.setIsLocked(true);
    f.categories.setStation(QStringLiteral("S7"));
    f.paintCells(4);
    Specimen marker;
    marker.type = SpecimenType::Fauna;
    marker.speciesName = QStringLiteral("Asterias rubens");
    marker.group = QStringLiteral("Echinoderms");
    marker.groupId = QStringLiteral("6c0f3f0e-4a4e-4b59-9d0e-0d5b1a6f2c11");
    marker.coordinates = QList<QPointF>{{120, 80}};
    marker.abundance = 1;
    f.specimens.addSpecimen(marker);
    f.setMode(AnalysisMode::Fauna);
}

RecoveryCopy copyOf(SaveLoadFixture &f)
{
    std::optional<RecoveryCopy> copy = gatherRecoveryCopy(f.holders(), {});
    return copy.value_or(RecoveryCopy{});
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The station of a copy's analysis.
QString stationOf(const RecoveredCopy &copy)
{
    const AnalysisReadResult read = readAnalysisFile(copy.analysisText, 800, 600);
    return read.ok() ? read.record->data.station : QStringLiteral("<unreadable>");
}

// Leaves a copy of the work with `station` in `folder`, as a program that ended without
// closing leaves it.
QString leaveCopy(SaveLoadFixture &f, const QString &folder, const QString &station)
{
    f.categories.setStation(station);
    RecoveryJournal journal(folder);
    journal.setSource([&f] { return gatherRecoveryCopy(f.holders(), {}); });
    journal.writeNow();
    journal.waitForWrites();
    QTest::qWait(3); // the next copy is written later
    return journal.filePath();
}

// The id of a process that has ended.
qint64 endedProcessId()
{
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    process.waitForStarted();
    const qint64 id = process.processId();
    process.waitForFinished();
    return id;
}

} // namespace

// The recovery copy of unsaved work: its text, its atomic writing and the journal's timing.
class RecoveryJournalTest : public QObject
{
    Q_OBJECT
private slots:
    void copyReadsBackWithPhotoModeLockAndAnalysis()
    {
        SaveLoadFixture f;
        makeWork(f);
        const RecoveryCopy copy = copyOf(f);
        QVERIFY(!copy.photoPath.isEmpty());
        QCOMPARE(copy.photoPath, f.dir.filePath(QStringLiteral("P12_quadrat.png")));

        QString error;
        const QByteArray text = recoveryCopyText(copy, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const std::optional<RecoveredCopy> back = readRecoveryCopy(text).copy;
        QVERIFY(back);
        QCOMPARE(back->photoPath, copy.photoPath);
        QCOMPARE(back->photoName(), QStringLiteral("P12_quadrat.png"));
        QCOMPARE(back->writtenAt.toMSecsSinceEpoch(), copy.writtenAt.toMSecsSinceEpoch());
        QCOMPARE(toString(back->mode), toString(AnalysisMode::Fauna));
        QVERIFY(back->isLocked);

        // The analysis part is an analysis file, and keeps the quadrat drawn in fauna mode.
        const AnalysisReadResult read = readAnalysisFile(back->analysisText, 800, 600);
        QVERIFY(read.ok());
        const AnalysisData &data = read.record->data;
        QCOMPARE(data.station, QStringLiteral("S7"));
        QCOMPARE(*data.selectionArea, (SelectionArea{100, 50, 400, 300}));
        QCOMPARE(data.categories->size(), 4);
        QCOMPARE(data.specimens->size(), 1);
        QVERIFY(data.selectionMetadata->wasUserDefined.value_or(false));
    }

    void nothingToCopyWithoutAPhoto()
    {
        SaveLoadFixture f(false);
        QVERIFY(!gatherRecoveryCopy(f.holders(), {}));
    }

    void unreadableCopiesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("newer");
        SaveLoadFixture f;
        makeWork(f);
        const QByteArray good = recoveryCopyText(copyOf(f));
        const qsizetype lineEnd = good.indexOf('\n');
        const QByteArray analysis = good.mid(lineEnd + 1);
        const auto withHeader = [&good, lineEnd](const QByteArray &from, const QByteArray &to) {
            return QByteArray(good.left(lineEnd + 1)).replace(from, to) + good.mid(lineEnd + 1);
        };
        const QByteArray photo = f.dir.filePath(QStringLiteral("P12_quadrat.png")).toUtf8();
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("header only") << good.left(lineEnd) << false;
        QTest::newRow("cut in the analysis") << good.left(good.size() / 2) << false;
        QTest::newRow("another kind of file")
            << withHeader("duvuved-recovery", "duvuved-other") << false;
        QTest::newRow("header not JSON") << QByteArray("{photoPath\n") + analysis << false;
        QTest::newRow("analysis not an analysis")
            << good.left(lineEnd + 1) + QByteArray("{\"fileType\": \"something-else\"}") << false;
        QTest::newRow("binary noise") << QByteArray("\x00\xff\x10\n\x01", 5) << false;
        QTest::newRow("photo path past its bound")
            << withHeader(photo, "/" + QByteArray(kMaxRecoveryPhotoPathLength, 'p')) << false;
        QTest::newRow("relative photo path") << withHeader(photo, "P12_quadrat.png") << false;
        QTest::newRow("header line past its bound")
            << withHeader(photo, "/" + QByteArray(kRecoveryHeaderMaxBytes, 'p')) << false;
        // Loading an analysis file of this format version is refused; so is such a copy.
        QTest::newRow("analysis of format 2.1.0")
            << QByteArray(good).replace("\"schemaVersion\": \"3.0.0\"",
                                        "\"schemaVersion\": \"2.1.0\"")
            << false;
        QTest::newRow("written by a later program")
            << withHeader("\"version\":1", "\"version\":2") << true;
    }

    void unreadableCopiesAreRefused()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, newer);
        const RecoveryReadResult read = readRecoveryCopy(text);
        QVERIFY(!read.copy);
        QCOMPARE(read.newer, newer);
        QVERIFY(!read.diagnostic.isEmpty());
    }

    // Only a regular file within a copy's bound is read: nothing at the copy's name can make the
    // start read without end or wait for good.
    void onlyARegularFileIsRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("read");
        QTest::newRow("regular file") << QStringLiteral("file") << true;
        QTest::newRow("link to a copy") << QStringLiteral("link") << false;
        QTest::newRow("link to /dev/zero") << QStringLiteral("zero") << false;
        QTest::newRow("fifo") << QStringLiteral("fifo") << false;
        QTest::newRow("folder") << QStringLiteral("folder") << false;
        QTest::newRow("past the bound") << QStringLiteral("large") << false;
    }

    void onlyARegularFileIsRead()
    {
        QFETCH(QString, kind);
        QFETCH(bool, read);
        SaveLoadFixture f;
        makeWork(f);
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("good.json"));
        writeFile(good, recoveryCopyText(copyOf(f)));
        const QString path = dir.filePath(QStringLiteral("recovery.json"));
        if (kind == u"file")
            QVERIFY(QFile::copy(good, path));
        else if (kind == u"link")
            QVERIFY(QFile::link(good, path));
        else if (kind == u"zero")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else if (kind == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == u"folder")
            QVERIFY(QDir().mkpath(path));
        else if (kind == u"large") {
            QVERIFY(QFile::copy(good, path));
            QFile file(path);
            QVERIFY(file.resize(kRecoveryCopyMaxBytes + 1)); // sparse: no disk is used
        }
        const RecoveryReadResult result = readRecoveryCopyFile(path);
        QCOMPARE(bool(result.copy), read);
        QVERIFY(!result.newer);
    }

    // A link in the copy's place is replaced by the copy; what it pointed to is never written.
    void aLinkInTheCopysPlaceIsReplaced_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("link to a file") << true;
        QTest::newRow("dangling link") << false;
    }

    void aLinkInTheCopysPlaceIsReplaced()
    {
        QFETCH(bool, targetExists);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("elsewhere.txt"));
        if (targetExists)
            writeFile(target, "precious");
        const QString path = dir.filePath(QStringLiteral("data/recovery.json"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("data"))));
        QVERIFY(QFile::link(target, path));

        QVERIFY(writeFileAtomically(path, "the copy").isEmpty());
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(readAll(path), QByteArray("the copy"));
        QCOMPARE(readAll(target), targetExists ? QByteArray("precious") : QByteArray("<missing>"));
    }

    // Whatever byte a write stops at, the earlier copy stays whole in its place and nothing
    // half-written is left beside it.
    void interruptedWriteLeavesTheEarlierCopy()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("recovery.json"));
        SaveLoadFixture f;
        makeWork(f);
        const QByteArray earlier = recoveryCopyText(copyOf(f));
        QVERIFY(writeFileAtomically(path, earlier).isEmpty());
        f.categories.setStation(QStringLiteral("S8 with a longer name"));
        const QByteArray later = recoveryCopyText(copyOf(f));
        QVERIFY(later != earlier);

        for (qsizetype stopAt = 0; stopAt < later.size(); ++stopAt) {
            const QString error = writeFileAtomically(
                path, later, 1, [stopAt](qsizetype written) { return written < stopAt; });
            QVERIFY(!error.isEmpty());
            if (readAll(path) != earlier)
                QFAIL(qPrintable(
                    QStringLiteral("copy changed by a write stopped at byte %1").arg(stopAt)));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("recovery.json")});
        QVERIFY(writeFileAtomically(path, later).isEmpty());
        QCOMPARE(readAll(path), later);
        QVERIFY(readRecoveryCopy(readAll(path)).copy);
    }

    void writesAfterAPauseAndAtLeastEverySoOften()
    {
        QTemporaryDir dir;
        SaveLoadFixture f;
        makeWork(f);
        RecoveryJournal journal(dir.path());
        journal.setSource([&f] { return gatherRecoveryCopy(f.holders(), {}); });
        journal.setDelays(150, 600);
        QSignalSpy written(&journal, &RecoveryJournal::written);

        // Changes every 50 ms for 1.2 s: the pause never comes, the longest wait does.
        QElapsedTimer clock;
        clock.start();
        int station = 0;
        while (clock.elapsed() < 1200) {
            f.categories.setStation(QStringLiteral("S%1").arg(++station));
            journal.changed();
            QTest::qWait(50);
        }
        QVERIFY2(written.size() >= 1, "a steady stream of changes was never written");
        QVERIFY2(written.size() < 12, "every change was written: nothing waits for a pause");

        // Then a pause: the last state is written.
        QTRY_VERIFY(!journal.isDue());
        journal.waitForWrites();
        const std::optional<RecoveredCopy> copy =
            readRecoveryCopy(readAll(journal.filePath())).copy;
        QVERIFY(copy);
        const AnalysisReadResult read = readAnalysisFile(copy->analysisText, 800, 600);
        QCOMPARE(read.record->data.station, QStringLiteral("S%1").arg(station));
    }

    void discardRemovesTheCopyEvenAfterAWriteAskedFor()
    {
        QTemporaryDir dir;
        SaveLoadFixture f;
        makeWork(f);
        RecoveryJournal journal(dir.path());
        journal.setSource([&f] { return gatherRecoveryCopy(f.holders(), {}); });
        journal.writeNow();
        journal.discard();
        journal.waitForWrites();
        QVERIFY(!QFile::exists(journal.filePath()));

        // A source with nothing unsaved removes the copy too.
        journal.writeNow();
        journal.waitForWrites();
        QVERIFY(QFile::exists(journal.filePath()));
        journal.setSource([] { return std::nullopt; });
        journal.writeNow();
        journal.waitForWrites();
        QVERIFY(!QFile::exists(journal.filePath()));
    }

    // A folder that cannot be made (here: under a plain file) stands for a full disk or a
    // read-only folder: one warning, and the journal keeps trying without repeating it.
    void aFolderThatCannotBeWrittenWarnsOnce()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("plain-file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SaveLoadFixture f;
        makeWork(f);
        RecoveryJournal journal(dir.filePath(QStringLiteral("plain-file/duvuved")));
        journal.setSource([&f] { return gatherRecoveryCopy(f.holders(), {}); });
        QSignalSpy failed(&journal, &RecoveryJournal::writeFailed);
        QSignalSpy written(&journal, &RecoveryJournal::written);
        for (int i = 0; i < 3; ++i) {
            journal.writeNow();
            journal.waitForWrites();
        }
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), journal.folder());
        QCOMPARE(written.size(), 0);
    }

    // Journals that live keep their copies to themselves: none is a left copy, and one
    // journal's discard leaves the other's copy. A journal that is gone leaves its copy, which
    // one claim at a time takes.
    void onlyCopiesOfEndedJournalsAreLeft()
    {
        QTemporaryDir dir;
        SaveLoadFixture f;
        makeWork(f);
        auto first = std::make_unique<RecoveryJournal>(dir.path());
        RecoveryJournal second(dir.path());
        f.categories.setStation(QStringLiteral("first"));
        first->setSource([&f] { return gatherRecoveryCopy(f.holders(), {}); });
        first->writeNow();
        first->waitForWrites();
        f.categories.setStation(QStringLiteral("second"));
        second.setSource([&f] { return gatherRecoveryCopy(f.holders(), {}); });
        second.writeNow();
        second.waitForWrites();
        QVERIFY(first->filePath() != second.filePath());
        const QByteArray secondCopy = readAll(second.filePath());
        QVERIFY(readRecoveryCopy(secondCopy).copy);

        LeftCopies left = LeftCopies::claimIn(dir.path());
        QCOMPARE(left.readable.size(), size_t(0));
        QVERIFY(left.unreadable.isEmpty() && left.newer.isEmpty());

        first->discard();
        first->waitForWrites();
        QVERIFY(!QFile::exists(first->filePath()));
        QCOMPARE(readAll(second.filePath()), secondCopy);

        first->writeNow();
        first->waitForWrites();
        const QString firstPath = first->filePath();
        first.reset();
        left = LeftCopies::claimIn(dir.path());
        QCOMPARE(left.readable.size(), size_t(1));
        QCOMPARE(left.readable.front().claim.copyPath(), firstPath);
        QCOMPARE(stationOf(left.readable.front().copy), QStringLiteral("second"));
        // Claimed while offered: another look finds nothing.
        QCOMPARE(LeftCopies::claimIn(dir.path()).readable.size(), size_t(0));
        left = LeftCopies();
        QCOMPARE(LeftCopies::claimIn(dir.path()).readable.size(), size_t(1));
        QCOMPARE(readAll(second.filePath()), secondCopy);
    }

    // Left copies come newest first, a copy kept by the single-copy program among them; a lock
    // left by a program that ended is taken over, one without its copy goes; a copy that
    // cannot be read, or was written by a later program, is set aside, never deleted.
    void leftCopiesComeNewestFirstAndTheRestIsSetAside()
    {
        QTemporaryDir dir;
        SaveLoadFixture f;
        makeWork(f);
        f.categories.setStation(QStringLiteral("single"));
        writeFile(dir.filePath(QStringLiteral("recovery.json")), recoveryCopyText(copyOf(f)));
        QTest::qWait(3);
        // Their names, drawn at random, say nothing of their order.
        const QString first = leaveCopy(f, dir.path(), QStringLiteral("first"));
        leaveCopy(f, dir.path(), QStringLiteral("second"));
        leaveCopy(f, dir.path(), QStringLiteral("third"));

        // Locks of an ended program: one beside a copy, one alone.
        const QByteArray deadLock = QByteArray::number(endedProcessId()) + "\nduvuved\n" +
                                    QSysInfo::machineHostName().toUtf8() + "\n";
        writeFile(RecoveryClaim::lockPath(first), deadLock);
        const QString lonelyLock = RecoveryClaim::lockPath(LeftCopies::newCopyPath(dir.path()));
        writeFile(lonelyLock, deadLock);

        const QString broken = LeftCopies::newCopyPath(dir.path());
        writeFile(broken, "{\"fileType\": \"duvuved-recovery\"");
        const QString later = LeftCopies::newCopyPath(dir.path());
        const QByteArray laterText =
            QByteArray(recoveryCopyText(copyOf(f))).replace("\"version\":1", "\"version\":7");
        writeFile(later, laterText);

        const LeftCopies left = LeftCopies::claimIn(dir.path());
        QStringList stations;
        for (const LeftCopy &copy : left.readable)
            stations << stationOf(copy.copy);
        QCOMPARE(stations, (QStringList{QStringLiteral("third"), QStringLiteral("second"),
                                        QStringLiteral("first"), QStringLiteral("single")}));
        QVERIFY(!QFile::exists(lonelyLock));

        QCOMPARE(left.unreadable.size(), 1);
        QVERIFY(left.unreadable.first().startsWith(QStringLiteral("recovery-unreadable-")));
        QCOMPARE(readAll(dir.filePath(left.unreadable.first())),
                 QByteArray("{\"fileType\": \"duvuved-recovery\""));
        QCOMPARE(left.newer.size(), 1);
        QVERIFY(left.newer.first().startsWith(QStringLiteral("recovery-newer-")));
        QCOMPARE(readAll(dir.filePath(left.newer.first())), laterText);
        QVERIFY(!QFile::exists(broken) && !QFile::exists(later));
    }
};

DUVUVED_TEST(RecoveryJournalTest)
#include "tst_RecoveryJournal.moc"
