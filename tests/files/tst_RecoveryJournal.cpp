#include "TestRegistry.h"

#include "tst_SaveLoadFixture.h"

#include "files/AnalysisFileReader.h"
#include "files/RecoveryGatherer.h"
#include "files/RecoveryJournal.h"

#include <QDir>
#include <QSignalSpy>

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
        const std::optional<RecoveredCopy> back = readRecoveryCopy(text);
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
        SaveLoadFixture f;
        makeWork(f);
        const QByteArray good = recoveryCopyText(copyOf(f));
        const qsizetype lineEnd = good.indexOf('\n');
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header only") << good.left(lineEnd);
        QTest::newRow("cut in the analysis") << good.left(good.size() / 2);
        QTest::newRow("another kind of file")
            << QByteArray(good).replace("duvuved-recovery", "duvuved-other");
        QTest::newRow("header not JSON") << QByteArray("{photoPath\n") + good.mid(lineEnd + 1);
        QTest::newRow("analysis not an analysis")
            << good.left(lineEnd + 1) + QByteArray("{\"fileType\": \"something-else\"}");
        QTest::newRow("binary noise") << QByteArray("\x00\xff\x10\n\x01", 5);
    }

    void unreadableCopiesAreRefused()
    {
        QFETCH(QByteArray, text);
        QVERIFY(!readRecoveryCopy(text));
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
        QVERIFY(readRecoveryCopy(readAll(path)));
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
        const std::optional<RecoveredCopy> copy = readRecoveryCopy(readAll(journal.filePath()));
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

    void unreadableCopyIsSetAsideNotDeleted()
    {
        QTemporaryDir dir;
        RecoveryJournal journal(dir.path());
        QFile file(journal.filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a copy");
        file.close();
        const QString name = journal.setAside();
        QVERIFY(name.startsWith(QStringLiteral("recovery-unreadable-")));
        QVERIFY(!QFile::exists(journal.filePath()));
        QCOMPARE(readAll(dir.filePath(name)), QByteArray("not a copy"));
    }
};

DUVUVED_TEST(RecoveryJournalTest)
#include "tst_RecoveryJournal.moc"
