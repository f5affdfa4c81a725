/*
 * Each slot builds a fresh StoreFixture and drives SpecimenProvider through adds, updates,
 * removals, undo, redo, batches and mode switches. It checks the published list, canUndo and
 * canRedo with their change signals, and the snapshot lists of history(type). A history starts
 * with one snapshot of the empty list, so snapshot counts run one above the number of undoable
 * steps.
 */
#include "TestRegistry.h"

#include "tst_SpecimenFixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace duvuved;
using namespace duvuved::test;

// The fauna and flora undo histories: which one the mode picks, batches, and snapshots that
// share the specimens they have in common.
class SpecimenHistoryTest : public QObject
{
    Q_OBJECT
private slots:
    void undoRedoAndANewStepDiscardsRedo()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        s.setAnalysisMode(AnalysisMode::Fauna);
        QSignalSpy undoSpy(&s, &SpecimenProvider::canUndoChanged);
        QSignalSpy redoSpy(&s, &SpecimenProvider::canRedoChanged);

        s.addSpecimen(faunaSpecimen());
        QVERIFY(s.canUndo());
        QCOMPARE(undoSpy.count(), 1);
        s.undo();
        QVERIFY(s.specimens().isEmpty());
        QVERIFY(!s.canUndo());
        QVERIFY(s.canRedo());
        s.redo();
        QCOMPARE(s.specimens().size(), 1);
        s.undo();
        s.addSpecimen(faunaSpecimen());
        QVERIFY(!s.canRedo());
        QVERIFY(s.canUndo());
        // Two snapshots remain, the empty start and the latest add; the undone add went with the
        // discarded redo step.
        QCOMPARE(s.history(SpecimenType::Fauna).snapshots().size(), 2);
        // canUndo flips on each of the five calls add, undo, redo, undo, add. canRedo flips on
        // undo, redo, undo and on the final add, four times.
        QCOMPARE(undoSpy.count(), 5);
        QCOMPARE(redoSpy.count(), 4);

        // Nothing left to undo or redo: the calls change nothing.
        QSignalSpy published(&s, &SpecimenProvider::specimensChanged);
        // redo finds nothing to redo, the first undo removes the add and publishes once, and the
        // second undo finds no step.
        s.redo();
        s.undo();
        s.undo();
        QCOMPARE(published.count(), 1);
        QVERIFY(s.specimens().isEmpty());
    }

    void categoriesModeHidesBothHistories()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        s.setAnalysisMode(AnalysisMode::Fauna);
        s.addSpecimen(faunaSpecimen());
        s.addSpecimen(faunaSpecimen());
        s.undo();
        QSignalSpy undoSpy(&s, &SpecimenProvider::canUndoChanged);
        QSignalSpy redoSpy(&s, &SpecimenProvider::canRedoChanged);
        s.setAnalysisMode(AnalysisMode::Categories);
        QVERIFY(!s.canUndo());
        QVERIFY(!s.canRedo());
        // In Categories mode both flags fall from true to false, one signal each.
        QCOMPARE(undoSpy.count(), 1);
        QCOMPARE(redoSpy.count(), 1);

        // With no history in view, undo and redo do nothing.
        s.undo();
        s.redo();
        s.beginBatchUpdate();
        s.addSpecimen(faunaSpecimen()); // a change outside any batch: recorded as it comes
        s.endBatchUpdate();
        // The two lists hold the one add left after the earlier undo, plus the add made in
        // Categories mode.
        QCOMPARE(s.specimens().size(), 2);

        s.setAnalysisMode(AnalysisMode::Fauna);
        QVERIFY(s.canUndo());
        QVERIFY(!s.canRedo()); // the adding above discarded the redo step
        s.undo();
        // The undo removes the add made in Categories mode.
        QCOMPARE(s.specimens().size(), 1);
    }

    void eachModeUndoesItsOwnKind()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        s.setAnalysisMode(AnalysisMode::Flora);
        s.addSpecimen(floraSpecimen(squareShape(10)));
        s.setAnalysisMode(AnalysisMode::Fauna);
        s.addSpecimen(faunaSpecimen());
        s.addSpecimen(faunaSpecimen());
        s.undo();
        s.undo();
        QCOMPARE(s.specimenCount(SpecimenType::Fauna), 0);
        QCOMPARE(s.specimenCount(SpecimenType::Flora), 1);
        // Undo in Fauna mode never touches the flora add, and the fauna history is back at its
        // start.
        QVERIFY(!s.canUndo());

        s.setAnalysisMode(AnalysisMode::Flora);
        QVERIFY(s.canUndo());
        QVERIFY(!s.canRedo());
        s.undo();
        QCOMPARE(s.specimenCount(SpecimenType::Flora), 0);
        s.setAnalysisMode(AnalysisMode::Fauna);
        // Redo in Fauna mode brings back one fauna add, while the flora removal stays.
        s.redo();
        QCOMPARE(s.specimenCount(SpecimenType::Fauna), 1);
        QCOMPARE(s.specimenCount(SpecimenType::Flora), 0);
    }

    void aBatchIsOneStep()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        s.setAnalysisMode(AnalysisMode::Fauna);
        s.addSpecimen(faunaSpecimen());
        QSignalSpy published(&s, &SpecimenProvider::specimensChanged);
        s.beginBatchUpdate();
        const QString id = s.addSpecimen(faunaSpecimen());
        s.addSpecimen(faunaSpecimen());
        // Only speciesName is given, so the update leaves the other fields alone.
        s.updateSpecimen(id, {.speciesName = QStringLiteral("Changed")});
        s.removeSpecimen(s.specimens().first().id);
        s.beginBatchUpdate(); // a second begin keeps the batch that is open
        s.addSpecimen(faunaSpecimen());
        s.endBatchUpdate();
        QCOMPARE(published.count(), 5); // readers see every change at once
        // Three snapshots: the empty start, the first add, and the whole batch as one step.
        QCOMPARE(s.history(SpecimenType::Fauna).snapshots().size(), 3);
        // Specimen 1 was removed inside the batch, leaving the three added in it.
        QCOMPARE(numbersOf(s.specimens()), (QList<int>{2, 3, 4}));
        s.undo();
        // One undo takes back all five changes of the batch.
        QCOMPARE(numbersOf(s.specimens()), (QList<int>{1}));
        s.redo();
        QCOMPARE(numbersOf(s.specimens()), (QList<int>{2, 3, 4}));
        QCOMPARE(s.specimens().first().speciesName, QStringLiteral("Changed"));
    }

    void aBatchThatChangesNothingRecordsNothing()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        s.setAnalysisMode(AnalysisMode::Flora);
        s.beginBatchUpdate();
        s.endBatchUpdate();
        s.beginBatchUpdate();
        const QString id = s.addSpecimen(floraSpecimen(squareShape(10)));
        s.removeSpecimen(id);
        s.endBatchUpdate();
        s.endBatchUpdate(); // no batch open: nothing happens
        QVERIFY(!s.canUndo());
        // The empty batch and the add-then-remove batch leave the history at its start.
        QCOMPARE(s.history(SpecimenType::Flora).snapshots().size(), 1);

        // An update that leaves every field as it was is no step either.
        s.addSpecimen(floraSpecimen(squareShape(10)));
        const Specimen added = s.specimens().first();
        s.updateSpecimen(added.id, {.speciesName = added.speciesName});
        // The add makes the second snapshot, and the update that changes nothing adds none.
        QCOMPARE(s.history(SpecimenType::Flora).snapshots().size(), 2);
    }

    void aModeSwitchClosesTheOpenBatch()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        s.setAnalysisMode(AnalysisMode::Fauna);
        s.beginBatchUpdate();
        s.addSpecimen(faunaSpecimen());
        s.setAnalysisMode(AnalysisMode::Flora); // the gesture ended with the mode
        // Leaving Fauna mode closes the fauna batch, so its add is a finished step.
        QVERIFY(!s.history(SpecimenType::Fauna).isBatchOpen());
        s.setAnalysisMode(AnalysisMode::Fauna);
        QVERIFY(s.canUndo());
        s.addSpecimen(faunaSpecimen()); // its own step, not swallowed by a stale batch
        // The two undos take back the two adds one at a time, which shows they were separate
        // steps.
        s.undo();
        QCOMPARE(s.specimens().size(), 1);
        s.undo();
        QVERIFY(s.specimens().isEmpty());
    }

    void snapshotsShareUnchangedSpecimens()
    {
        StoreFixture f;
        SpecimenProvider &s = f.store;
        s.setAnalysisMode(AnalysisMode::Flora);
        for (int i = 0; i < 3; ++i)
            s.addSpecimen(floraSpecimen(squareShape(10 + i)));
        const QString edited = s.specimens()[1].id;
        s.beginBatchUpdate();
        s.updateSpecimen(edited, {.coordinates = SpecimenCoordinates(squareShape(50))});
        s.endBatchUpdate();

        const QList<SpecimenList> &snapshots = s.history(SpecimenType::Flora).snapshots();
        const SpecimenList &before = snapshots[snapshots.size() - 2];
        const SpecimenList &after = snapshots.last();
        // The untouched first and third entries are equal across the two snapshots, and only the
        // edited one differs.
        QCOMPARE(before[0], after[0]);
        QCOMPARE(before[2], after[2]);
        QVERIFY(before[1] != after[1]);
        // The latest snapshot is the list the store holds as recorded.
        QCOMPARE(after, s.recordedSpecimens(SpecimenType::Flora));
        // The published list shares the outline text too.
        QCOMPARE(s.specimens()[0].shape()->path.constData(),
                 after[0]->value().shape()->path.constData());

        s.undo();
        // Undo brings back the side-11 square that the second add created.
        QCOMPARE(*s.specimens()[1].shape(), squareShape(11));
        // The restored entry is the one from the earlier snapshot.
        QCOMPARE(s.recordedSpecimens(SpecimenType::Flora)[1], before[1]);
    }
};

DUVUVED_TEST(SpecimenHistoryTest)
#include "tst_SpecimenHistory.moc"
