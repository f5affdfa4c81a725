/*
 * End-to-end tests of recovery copies: the journal that writes unsaved work into a folder, and the
 * offer that a later start in that folder makes to restore it. Several tests run this same program
 * again as a child process, passing folder, photo and station through environment variables. The
 * child builds work in an offscreen window, gets its journal written, prints "STATE " with a
 * one-line JSON summary and then "READY", and waits to be killed so no close handling runs. The
 * parent compares that summary with analysisSummary of the restored window. Other tests plant
 * copies by leaving sessions unsaved or by writing bad files directly, and check the offer's
 * order, Later, Discard and Restore, and what is set aside.
 */
#include "TestRegistry.h"

#include "E2eFlora.h"
#include "E2eSession.h"

#include "app/RecoveryOffer.h"
#include "app/UnsavedPrompt.h"
#include "app/UnsavedWork.h"
#include "app/sections/DrawingToolButton.h"
#include "app/sections/DrawingToolSelector.h"
#include "app/sections/ScaleCalibrationSection.h"
#include "app/sections/SpeciesSection.h"
#include "app/sidepanel/PanelFooter.h"
#include "app/toolbar/MainToolbar.h"
#include "app/toolbar/ToolbarModeGroup.h"
#include "base/ToastProvider.h"
#include "base/widgets/ModalDialog.h"
#include "base/widgets/SelectField.h"
#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"
#include "categories/CellCategories.h"
#include "files/LeftCopies.h"
#include "files/RecoveryCopyFile.h"
#include "files/RecoveryJournal.h"
#include "files/SaveLoadController.h"
#include "files/UnsavedTracker.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <memory>

#include <sys/stat.h>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// Environment variable names shared by startChild and the child slots; a child slot sees an empty
// folder when run normally and skips.
const char *kChildFolder = "DUVUVED_RECOVERY_CHILD_FOLDER";
const char *kChildPhoto = "DUVUVED_RECOVERY_CHILD_PHOTO";
const char *kChildStation = "DUVUVED_RECOVERY_CHILD_STATION";

// Rounds to hundredths so both processes print the same text: 3.14159 → 314.159 → 314 → 3.14.
double rounded(double value)
{
    return std::round(value * 100) / 100;
}

// The analysis on screen as one JSON text, positions to a hundredth of a canvas pixel (the
// recovery copy keeps them relative to the photo, like an analysis file).
QByteArray analysisSummary(E2eSession &session)
{
    // Only the parts a restore must bring back are summarised, so two sessions can be compared as
    // plain strings.
    AppState &state = session.state();
    QJsonObject summary;
    summary[QStringLiteral("photo")] = state.image().imageInfo()->filename;
    summary[QStringLiteral("station")] = state.categories().station();
    summary[QStringLiteral("mode")] = toString(state.specimens().analysisMode());
    summary[QStringLiteral("locked")] = state.selection().isLocked();
    const GridDimensions grid = state.grid().grid();
    // Rows first, then columns: 3 rows and 4 columns give "3x4".
    summary[QStringLiteral("grid")] = QStringLiteral("%1x%2").arg(grid.rows).arg(grid.cols);
    // Files keep the quadrat in whole canvas units.
    if (const auto &area = state.selection().selection())
        summary[QStringLiteral("selection")] =
            QJsonArray{std::floor(area->x + 0.5), std::floor(area->y + 0.5),
                       std::floor(area->width + 0.5), std::floor(area->height + 0.5)};
    // Cell numbers as keys with category ids as values, so the comparison does not depend on
    // category objects.
    QJsonObject cells;
    const QMap<int, QString> ids = cellCategoriesToIds(state.categories().cellCategories());
    for (auto it = ids.begin(); it != ids.end(); ++it)
        cells[QString::number(it.key())] = it.value();
    summary[QStringLiteral("cells")] = cells;
    QJsonArray specimens;
    // A shape is summarised as its type, centre and radius (0 when absent); any other specimen as
    // a flat list of its point coordinates.
    for (const Specimen &specimen : state.specimens().specimens()) {
        QJsonArray where;
        // Specimens without a shape are taken to hold a list of points; std::get throws if they
        // hold anything else.
        if (const ShapeCoordinates *shape = specimen.shape())
            where = {shape->shapeType, rounded(shape->x), rounded(shape->y),
                     rounded(shape->radius.value_or(0))};
        else
            for (const QPointF &point : std::get<QList<QPointF>>(specimen.coordinates))
                where << rounded(point.x()) << rounded(point.y());
        specimens << QJsonObject{{QStringLiteral("id"), specimen.id},
                                 {QStringLiteral("type"), toString(specimen.type)},
                                 {QStringLiteral("species"), specimen.speciesName},
                                 {QStringLiteral("where"), where}};
    }
    summary[QStringLiteral("specimens")] = specimens;
    // Compact form keeps the summary on one line, which startChild needs because it reads the
    // state only up to the next newline.
    return QJsonDocument(summary).toJson(QJsonDocument::Compact);
}

// Writes the journal of a session now, as its timer would.
void flushJournal(E2eSession &session)
{
    // writeNow starts a write and waitForWrites blocks until it has finished, so the file is on
    // disk when this returns.
    RecoveryJournal &journal = session.window().unsavedWork()->journal();
    journal.writeNow();
    journal.waitForWrites();
}

// A session with a photo and some unsaved categories work whose copy is written, then left
// without closing, as a crash leaves it.
void leaveUnsavedWork(const QString &folder, const QString &photo,
                      const QString &station = QStringLiteral("S3"))
{
    // The given folder is where this session's recovery copies go.
    E2eSession session(QStringLiteral("en"), folder);
    QVERIFY(session.loadPhoto(photo));
    session.state().categories().setStation(station);
    flushJournal(session);
    // The copy must exist before the session goes, or there would be nothing left to recover.
    QVERIFY(QFile::exists(session.window().unsavedWork()->journal().filePath()));
    // This also makes successive calls leave copies in time order, which the newest-first test
    // relies on.
    QTest::qWait(3); // a copy left after this one is newer
}

// The recovery copies in `folder`, with their text.
QMap<QString, QByteArray> copiesIn(const QString &folder)
{
    // Keyed by file name, so two snapshots compare equal only when the same copies hold the same
    // bytes.
    QMap<QString, QByteArray> copies;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        // Only names the app treats as copies are counted; other names and unopenable entries are
        // left out.
        if (LeftCopies::isCopyName(name) && file.open(QIODevice::ReadOnly))
            copies.insert(name, file.readAll());
    }
    return copies;
}

// Runs this test program again as a child process that works in a window of its own with
// recovery copies in `folder`: the test function `slot` runs in it, says "READY" once its work
// is kept, and waits to be killed. Returns the state it printed, empty when it never got ready.
QByteArray startChild(QProcess &child, const QString &slot, const QString &folder,
                      const QString &photo, const QString &station = {})
{
    // The child inherits this process's environment plus the folder, photo and station it needs.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildFolder), folder);
    env.insert(QString::fromLatin1(kChildPhoto), photo);
    env.insert(QString::fromLatin1(kChildStation), station);
    // Offscreen, so the child needs no display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    // The same executable, with arguments that pick this test class and the one slot to run.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("-class"), QStringLiteral("RecoveryAfterKillTest"), slot});
    if (!child.waitForStarted(10000))
        return {};
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    // Reads output until READY appears, two minutes pass, or the child stops; each wait is at most
    // 500 ms so the clock and the state are checked regularly.
    while (!out.contains("READY") && clock.elapsed() < 120000 &&
           child.state() == QProcess::Running) {
        child.waitForReadyRead(500);
        out += child.readAllStandardOutput();
    }
    const qsizetype at = out.indexOf("STATE ");
    // Both markers are required; otherwise everything the child printed, including its errors,
    // goes to the log to show why.
    if (!out.contains("READY") || at < 0) {
        qWarning().noquote() << "the child did not get ready:\n"
                             << QString::fromUtf8(out + child.readAllStandardError());
        return {};
    }
    // The text between "STATE " (6 characters) and the next newline: for "STATE {…}\nREADY" with
    // at = 0, this is mid(6, newline − 6).
    return out.mid(at + 6, out.indexOf('\n', at) - at - 6);
}

// Kills a child as a crash or a power cut would end it: no close event, no clean-up.
bool killChild(QProcess &child)
{
    // QProcess::kill ends the process at once; a CrashExit status confirms it was killed rather
    // than having exited on its own.
    child.kill();
    return child.waitForFinished(10000) && child.exitStatus() == QProcess::CrashExit;
}

// The child's side: prints the analysis on screen and waits to be killed.
void reportAndWait(E2eSession &session)
{
    // The exact format startChild parses; the flush makes it reach the parent while the child then
    // sits waiting.
    std::printf("STATE %s\nREADY\n", analysisSummary(session).constData());
    std::fflush(stdout);
    QTest::qWait(120000); // killed long before
    // Reached only if the parent never killed it, which then counts as a failure.
    QFAIL("the child was not killed");
}

} // namespace

// Unsaved work survives the program being killed: the recovery copy written while working is
// offered at the next start and restored whole.
class RecoveryAfterKillTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { QSettings().clear(); }
    void cleanup() { QSettings().clear(); }

    // The parent side: the child leaves work, is killed, and a French window in the same folder
    // must restore exactly what the child reported.
    void killedWorkComesBack()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data"));
        const QString photo = dir.filePath(QStringLiteral("P12_quadrat.png"));
        QVERIFY(patternPhoto(1200, 800).save(photo));

        QProcess child;
        const QByteArray before = startChild(child, QStringLiteral("childSession"), folder, photo);
        QVERIFY(!before.isEmpty());
        QVERIFY(killChild(child));
        // Exactly one copy, the child's, is left behind by the kill.
        QCOMPARE(copiesIn(folder).size(), 1);

        // The same language as the child, since the species names in its work are French.
        E2eSession session(QStringLiteral("fr"), folder);
        QVERIFY(session.isRunning());
        RecoveryOffer *offer = session.window().recoveryOffer();
        QVERIFY(offer && offer->dialog()->isVisible());
        QVERIFY2(offer->message().contains(QStringLiteral("P12_quadrat.png")),
                 qPrintable(offer->message()));
        QTest::mouseClick(offer->restoreButton(), Qt::LeftButton);
        // The restore is asynchronous; it is done once both the marker and the outline are back,
        // up to 10 s.
        QVERIFY(QTest::qWaitFor([&] { return session.state().specimens().specimens().size() == 2; },
                                10000));

        // Compared as whole text, so ids, species, positions, cells and mode must all match.
        QCOMPARE(QString::fromUtf8(analysisSummary(session)), QString::fromUtf8(before));
        // Restored work is still unsaved, and says so.
        QVERIFY(session.window().unsavedWork()->isUnsaved());
        QVERIFY(session.main().sidePanel()->footer()->showsUnsaved());
    }

    // The child's side of killedWorkComesBack: categories, a fauna marker and a flora outline
    // made in a window, the journal written, then it waits to be killed.
    void childSession()
    {
        // With no folder set this is a normal run, not a child, and the slot skips instead of
        // waiting to be killed.
        const QString folder = qEnvironmentVariable(kChildFolder);
        if (folder.isEmpty())
            QSKIP("runs only as the child process of killedWorkComesBack");
        const QString photo = qEnvironmentVariable(kChildPhoto);

        E2eSession session(QStringLiteral("fr"), folder);
        QVERIFY(session.isRunning());
        QVERIFY(session.loadPhoto(photo));
        // Canvas units per photo pixel for the 1200-pixel-wide photo: a canvas 600 units wide
        // gives 0.5, so photo point (900, 200) is clicked at (450, 100).
        const double scale = session.canvas().pixelSize().width() / 1200.0;
        const auto on = [scale](QPointF photoPoint) { return photoPoint * scale; };

        QLineEdit *station = session.find<ImageStationSection>()->stationField()->lineEdit();
        QTest::keyClicks(station, QStringLiteral("S12"));
        QVERIFY(session.selectLockAndConfirm(on({100, 100}), on({700, 600})));
        const QList<Category> simple = simpleCategorySet();
        QTest::mouseClick(session.categoryButton(simple.at(0).id), Qt::LeftButton);
        session.click(session.cellCentre(2, 3));
        QTest::mouseClick(session.categoryButton(simple.at(2).id), Qt::LeftButton);
        session.drag(session.cellCentre(5, 5), session.cellCentre(7, 6));
        // At least the single cell plus the dragged block; the exact count depends on the grid.
        QVERIFY(session.state().categories().cellCategories().size() >= 4);

        QTest::mouseClick(session.main().toolbar()->modeGroup()->button(AnalysisMode::Fauna),
                          Qt::LeftButton);
        auto *chooser = session.find<SpeciesSection>(QStringLiteral("faunaSpeciesSection"));
        // French group and species names, matching the "fr" session.
        QVERIFY(chooseFromDropDown(chooser->groupField(), QStringLiteral("Mollusques")));
        QVERIFY(chooseFromDropDown(chooser->speciesField(), QStringLiteral("Venus verrucosa")));
        session.click(on({900, 200}));
        QCOMPARE(session.state().specimens().specimens().size(), 1);

        // A flora outline: the scale calibrated with a reference line, then a circle drawn.
        QTest::mouseClick(session.main().toolbar()->modeGroup()->button(AnalysisMode::Flora),
                          Qt::LeftButton);
        auto *scaleSection = session.find<ScaleCalibrationSection>();
        QTest::mouseClick(scaleSection->startButton(), Qt::LeftButton);
        session.drag(on({100, 720}), on({600, 720}));
        completeScale(session, QStringLiteral("25"));
        QVERIFY(session.state().specimens().scaleCalibration().isCalibrated);
        QVERIFY(chooseFloraSpecies(session, firstFloraSpecies(session)));
        QTest::mouseClick(session.find<SpeciesSection>(QStringLiteral("floraSpeciesSection"))
                              ->toolSelector()
                              ->button(DrawingTool::Circle),
                          Qt::LeftButton);
        // A circle drawn with a short drag; the second specimen must exist before the journal is
        // awaited.
        session.drag(on({300, 650}), on({340, 650}));
        QCOMPARE(session.state().specimens().specimens().size(), 2);

        // The journal writes on its own once the changes pause.
        RecoveryJournal &journal = session.window().unsavedWork()->journal();
        // Due right after the changes; the journal is not flushed here, so its own timer must do
        // the write within kQuietMs plus 5 s.
        QVERIFY(journal.isDue());
        QTRY_VERIFY_WITH_TIMEOUT(!journal.isDue(), RecoveryJournal::kQuietMs + 5000);
        // Waits until that timed write has fully finished before the state is reported.
        journal.waitForWrites();

        reportAndWait(session);
    }

    // Each running program keeps its work to itself: a window started beside two running ones
    // offers neither's work; once one is killed, the next start offers exactly its work, and
    // the other's copy stays as it was.
    void onlyAKilledProgramsWorkIsOffered()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data"));
        const QString photoA = dir.filePath(QStringLiteral("A_quadrat.png"));
        const QString photoB = dir.filePath(QStringLiteral("B_quadrat.png"));
        QVERIFY(patternPhoto(600, 400).save(photoA));
        QVERIFY(patternPhoto(500, 400).save(photoB));
        QProcess childA;
        QProcess childB;
        // Two children share one folder, each with its own photo and station, so each leaves its
        // own copy.
        const QByteArray stateA = startChild(childA, QStringLiteral("childWithStation"), folder,
                                             photoA, QStringLiteral("SA"));
        const QByteArray stateB = startChild(childB, QStringLiteral("childWithStation"), folder,
                                             photoB, QStringLiteral("SB"));
        QVERIFY(!stateA.isEmpty() && !stateB.isEmpty());
        const QMap<QString, QByteArray> both = copiesIn(folder);
        QCOMPARE(both.size(), 2);

        {
            // Scoped so this window closes before A is killed; both copies still belong to running
            // programs.
            E2eSession beside(QStringLiteral("en"), folder);
            QVERIFY(beside.isRunning());
            QVERIFY(!beside.window().recoveryOffer()->dialog()->isVisible());
        }
        // Starting and closing beside them must not touch either copy.
        QCOMPARE(copiesIn(folder), both);

        QVERIFY(killChild(childA));
        E2eSession session(QStringLiteral("en"), folder);
        RecoveryOffer *offer = session.window().recoveryOffer();
        QVERIFY(offer->dialog()->isVisible());
        QVERIFY2(offer->message().contains(QStringLiteral("A_quadrat.png")),
                 qPrintable(offer->message()));
        // Zero waiting: B's copy is not offered while B still runs.
        QCOMPARE(offer->waiting(), 0);
        QTest::mouseClick(offer->restoreButton(), Qt::LeftButton);
        QTRY_COMPARE(session.state().categories().station(), QStringLiteral("SA"));
        QCOMPARE(QString::fromUtf8(analysisSummary(session)), QString::fromUtf8(stateA));
        QVERIFY(!offer->dialog()->isVisible());
        QCOMPARE(copiesIn(folder), both); // A's work, restored, is kept in A's copy

        // B still runs and A's work is this window's now: another start offers nothing.
        {
            // A's copy now belongs to the restoring window, and B still runs, so a further start
            // has nothing to offer.
            E2eSession another(QStringLiteral("en"), folder);
            QVERIFY(!another.window().recoveryOffer()->dialog()->isVisible());
        }

        // B killed: its work is offered, and discarding it leaves A's work, kept here.
        QVERIFY(killChild(childB));
        E2eSession last(QStringLiteral("en"), folder);
        RecoveryOffer *lastOffer = last.window().recoveryOffer();
        QVERIFY(lastOffer->dialog()->isVisible());
        QVERIFY2(lastOffer->message().contains(QStringLiteral("B_quadrat.png")),
                 qPrintable(lastOffer->message()));
        // Discarding removes only B's copy.
        QTest::mouseClick(lastOffer->discardButton(), Qt::LeftButton);
        QVERIFY(!lastOffer->dialog()->isVisible());
        const QMap<QString, QByteArray> left = copiesIn(folder);
        // The one copy left is the one the restoring session's journal writes, that is, A's
        // adopted copy.
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.firstKey(),
                 QFileInfo(session.window().unsavedWork()->journal().filePath()).fileName());
    }

    // The child's side of onlyAKilledProgramsWorkIsOffered: a quadrat, a station and cells.
    void childWithStation()
    {
        const QString folder = qEnvironmentVariable(kChildFolder);
        if (folder.isEmpty())
            QSKIP("runs only as a child process of onlyAKilledProgramsWorkIsOffered");
        E2eSession session(QStringLiteral("en"), folder);
        QVERIFY(session.isRunning());
        QVERIFY(session.loadPhoto(qEnvironmentVariable(kChildPhoto)));
        AppState &state = session.state();
        // State is set directly rather than through the window, since only the copy matters here.
        state.selection().setSelection(SelectionArea{10, 10, 200, 150});
        state.categories().setStation(qEnvironmentVariable(kChildStation));
        CellCategories cells;
        // Sixteen cells cycling over the first three categories (cell % 3).
        for (int cell = 0; cell < 16; ++cell)
            cells.insert(cell, state.categories().categories().at(cell % 3));
        state.categories().setCellCategories(cells);
        // Flushed explicitly so the copy is on disk before READY is printed.
        flushJournal(session);
        reportAndWait(session);
    }

    // Copies left by several ended runs are offered one after the other, newest first; Later
    // keeps one, Discard removes it; restoring one keeps those not offered yet.
    void copiesLeftByEndedRunsAreOfferedNewestFirst()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data"));
        QStringList photos;
        // Created in this order, each with its base name as station, so their copies go from
        // oldest to newest.
        for (const char *name : {"older.png", "middle.png", "newer.png"}) {
            photos << dir.filePath(QString::fromLatin1(name));
            QVERIFY(patternPhoto(300, 200).save(photos.last()));
            leaveUnsavedWork(folder, photos.last(), QFileInfo(photos.last()).baseName());
        }
        {
            E2eSession session(QStringLiteral("en"), folder);
            RecoveryOffer *offer = session.window().recoveryOffer();
            QVERIFY(offer->dialog()->isVisible());
            // The newest copy comes first, and the message counts the two others behind it.
            QVERIFY2(offer->message().contains(QStringLiteral("newer.png")) &&
                         offer->message().contains(QStringLiteral("2 other analyses")),
                     qPrintable(offer->message()));
            // Later keeps this copy and moves the same dialog on to the next one.
            QTest::mouseClick(offer->laterButton(), Qt::LeftButton);
            QVERIFY(offer->dialog()->isVisible());
            QVERIFY2(offer->message().contains(QStringLiteral("middle.png")),
                     qPrintable(offer->message()));
            // Discard removes middle's copy and moves on to the last one.
            QTest::mouseClick(offer->discardButton(), Qt::LeftButton);
            QVERIFY2(offer->message().contains(QStringLiteral("older.png")),
                     qPrintable(offer->message()));
            QCOMPARE(offer->waiting(), 0);
            // Later on the last copy closes the offer with no photo loaded, and a notice says two
            // unsaved analyses are kept.
            QTest::mouseClick(offer->laterButton(), Qt::LeftButton);
            QVERIFY(!offer->dialog()->isVisible());
            QVERIFY(!session.state().image().hasImage());
            QVERIFY2(session.state().toasts().message().contains(QStringLiteral("2 unsaved")),
                     qPrintable(session.state().toasts().message()));
            QCOMPARE(copiesIn(folder).size(), 2);
        }
        // A new start offers the two kept copies again, newest first, with one waiting behind it.
        E2eSession session(QStringLiteral("en"), folder);
        RecoveryOffer *offer = session.window().recoveryOffer();
        QVERIFY2(offer->message().contains(QStringLiteral("newer.png")),
                 qPrintable(offer->message()));
        QCOMPARE(offer->waiting(), 1);
        QTest::mouseClick(offer->restoreButton(), Qt::LeftButton);
        QTRY_COMPARE(session.state().categories().station(), QStringLiteral("newer"));
        QVERIFY(!offer->dialog()->isVisible());
        QVERIFY2(session.state().toasts().message().contains(QStringLiteral("Another analysis")),
                 qPrintable(session.state().toasts().message()));
        // Still two: the restored copy, kept by this window, and the older one not yet offered.
        QCOMPARE(copiesIn(folder).size(), 2);
    }

    // The copy says which mode the work is in, also when a switch of mode is the only change.
    void aModeSwitchAloneIsKept()
    {
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("P12_quadrat.png"));
        QVERIFY(patternPhoto(600, 400).save(photo));
        E2eSession session(QStringLiteral("en"), dir.filePath(QStringLiteral("data")));
        QVERIFY(session.loadPhoto(photo));
        session.state().categories().setStation(QStringLiteral("S3"));
        RecoveryJournal &journal = session.window().unsavedWork()->journal();
        flushJournal(session);
        // Shorter journal delays, so the write after the mode switch happens well inside the 5 s
        // wait below.
        journal.setDelays(50, 500);
        // Reads the copy from disk each time, giving "none" when no copy can be read.
        const auto keptMode = [&journal] {
            const RecoveryReadResult read = readRecoveryCopyFile(journal.filePath());
            return read.copy ? toString(read.copy->mode) : QStringLiteral("none");
        };
        QCOMPARE(keptMode(), toString(AnalysisMode::Categories));

        QTest::mouseClick(session.main().toolbar()->modeGroup()->button(AnalysisMode::Fauna),
                          Qt::LeftButton);
        QCOMPARE(toString(session.state().specimens().analysisMode()),
                 toString(AnalysisMode::Fauna));
        QTRY_COMPARE_WITH_TIMEOUT(keptMode(), toString(AnalysisMode::Fauna), 5000);
    }

    // A photo no longer where it was, or no longer a regular file there, is asked for.
    void restoreAsksForAPhotoThatMoved_data()
    {
        // The photo's old path is left empty, replaced by a named pipe, or replaced by a link to
        // /dev/zero; none of these counts as the photo.
        QTest::addColumn<QString>("inItsPlace");
        QTest::newRow("nothing") << QString();
        QTest::newRow("a fifo") << QStringLiteral("fifo");
        QTest::newRow("a link to /dev/zero") << QStringLiteral("zero");
    }

    void restoreAsksForAPhotoThatMoved()
    {
        QFETCH(QString, inItsPlace);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data"));
        const QString photo = dir.filePath(QStringLiteral("P12_quadrat.png"));
        QVERIFY(patternPhoto(600, 400).save(photo));
        leaveUnsavedWork(folder, photo);
        const QString moved = dir.filePath(QStringLiteral("moved.png"));
        // The photo moves away, so the copy's path no longer leads to it.
        QVERIFY(QFile::rename(photo, moved));
        if (inItsPlace == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(photo).constData(), 0600), 0);
        else if (inItsPlace == u"zero")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), photo));

        E2eSession session(QStringLiteral("en"), folder);
        RecoveryOffer *offer = session.window().recoveryOffer();
        QVERIFY(offer->dialog()->isVisible());
        auto *section = session.find<ImageStationSection>();
        int asked = 0;
        // A stubbed file chooser: the first call returns an empty path, like a cancel, and later
        // calls return the moved photo.
        section->setImageFileChooser([&] { return ++asked == 1 ? QString() : moved; });

        // Cancelling the photo chooser offers the choice again.
        QTest::mouseClick(offer->restoreButton(), Qt::LeftButton);
        // Restoring asked for the photo once; the cancel leaves the offer open and loads nothing.
        QCOMPARE(asked, 1);
        QVERIFY(offer->dialog()->isVisible());
        QVERIFY(!session.state().image().hasImage());

        QTest::mouseClick(offer->restoreButton(), Qt::LeftButton);
        QCOMPARE(asked, 2);
        QTRY_COMPARE(session.state().categories().station(), QStringLiteral("S3"));
        // The restored work is attached to the photo at its new name and stays unsaved.
        QCOMPARE(session.state().image().imageInfo()->filename, QStringLiteral("moved.png"));
        QVERIFY(session.window().unsavedWork()->isUnsaved());
    }

    void discardRemovesTheCopy()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data"));
        const QString photo = dir.filePath(QStringLiteral("P12_quadrat.png"));
        QVERIFY(patternPhoto(600, 400).save(photo));
        leaveUnsavedWork(folder, photo);

        E2eSession session(QStringLiteral("en"), folder);
        RecoveryOffer *offer = session.window().recoveryOffer();
        QVERIFY(offer->dialog()->isVisible());
        // Escape does not decide for the user.
        QTest::keyClick(offer->dialog(), Qt::Key_Escape);
        QVERIFY(offer->dialog()->isVisible());
        QTest::mouseClick(offer->discardButton(), Qt::LeftButton);
        // Discard removes the copy from the folder and leaves the window without a photo.
        QVERIFY(copiesIn(folder).isEmpty());
        QVERIFY(!session.state().image().hasImage());
    }

    // Nothing at a copy's name stops the start: what cannot be read is set aside, with a
    // notice that says why, and nothing is offered.
    void unreadableCopyIsSetAsideWithANotice_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("setAsideAs");
        // Prefix expected on the set-aside name of each unreadable copy.
        const QString unreadable = QStringLiteral("recovery-unreadable-");
        QTest::newRow("cut short")
            << QStringLiteral("cut") << QStringLiteral("could not be read") << unreadable;
        QTest::newRow("link to /dev/zero")
            << QStringLiteral("zero") << QStringLiteral("could not be read") << unreadable;
        QTest::newRow("fifo") << QStringLiteral("fifo") << QStringLiteral("could not be read")
                              << unreadable;
        QTest::newRow("past the bound")
            << QStringLiteral("large") << QStringLiteral("could not be read") << unreadable;
        QTest::newRow("written by a later program")
            << QStringLiteral("later") << QStringLiteral("newer version")
            << QStringLiteral("recovery-newer-");
    }

    void unreadableCopyIsSetAsideWithANotice()
    {
        QFETCH(QString, kind);
        QFETCH(QString, notice);
        QFETCH(QString, setAsideAs);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(folder));
        // A name the app recognises as a copy, so the start tries to read it.
        const QString path = LeftCopies::newCopyPath(folder);
        // JSON cut off before its end.
        const QByteArray cut = "{\"fileType\": \"duvuved-recovery\"";
        QFile file(path);
        if (kind == u"cut" || kind == u"large" || kind == u"later") {
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A well-formed header whose version field is higher, followed by a second line.
            file.write(kind == u"later" ? QByteArray("{\"fileType\":\"duvuved-recovery\","
                                                     "\"version\":2}\n{}")
                                        : cut);
            if (kind == u"large")
                QVERIFY(file.resize(kRecoveryCopyMaxBytes + 1)); // sparse: no disk is used
            file.close();
        } else if (kind == u"zero") {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind == u"fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }

        E2eSession session(QStringLiteral("en"), folder);
        QVERIFY(session.isRunning());
        // Nothing is offered; a warning notice explains why instead.
        QVERIFY(!session.window().recoveryOffer()->dialog()->isVisible());
        QCOMPARE(toString(session.state().toasts().severity()), toString(Severity::Warning));
        QVERIFY2(session.state().toasts().message().contains(notice),
                 qPrintable(session.state().toasts().message()));
        // System entries are included so a pipe or a link also shows up in the listing.
        const QStringList names =
            QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        // The single entry is the planted one, now renamed with the expected prefix.
        QCOMPARE(names.size(), 1);
        QVERIFY2(names.first().startsWith(setAsideAs), qPrintable(names.first()));
    }

    // The copy lives only while there is unsaved work.
    void savingOrClosingWithoutSavingRemovesTheCopy()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data"));
        const QString photo = dir.filePath(QStringLiteral("P12_quadrat.png"));
        QVERIFY(patternPhoto(600, 400).save(photo));

        E2eSession session(QStringLiteral("en"), folder);
        // The copy's path is taken before any work, to check both that it appears and that it
        // goes.
        const QString copy = session.window().unsavedWork()->journal().filePath();
        QVERIFY(session.loadPhoto(photo));
        AppState &state = session.state();
        session.makeUnsavedWork();
        flushJournal(session);
        QVERIFY(QFile::exists(copy));

        session.dialogs().answerSave(
            FileDialogs::Result::chosen(dir.filePath(QStringLiteral("saved.json"))));
        // Saving clears the unsaved state; once the journal's writes finish, the copy is gone.
        QVERIFY(session.main().saveLoad()->saveSession(QStringLiteral("saved")));
        session.window().unsavedWork()->journal().waitForWrites();
        QVERIFY(!QFile::exists(copy));

        // A new change makes the work unsaved again, and a flush writes the copy back.
        state.categories().setStation(QStringLiteral("S8"));
        flushJournal(session);
        QVERIFY(QFile::exists(copy));
        // Closing with unsaved work is refused at first because the prompt asks.
        QVERIFY(!session.window().close());
        QTest::mouseClick(session.window().unsavedWork()->prompt()->dontSaveButton(),
                          Qt::LeftButton);
        // Choosing not to save closes the window, after which the copy is removed.
        QVERIFY(!session.window().isVisible());
        session.window().unsavedWork()->journal().waitForWrites();
        QVERIFY(!QFile::exists(copy));
    }
};

DUVUVED_TEST(RecoveryAfterKillTest)
#include "tst_RecoveryAfterKill.moc"
