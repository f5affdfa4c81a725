/*
 * Drives LayerSystem with every layer built as a RecordingLayer that writes "name:event" entries
 * into a shared journal, so the order in which layers are asked can be compared as a list. Rig
 * builds the image and zoom providers, a fake surface and the system, registers a creator for each
 * layer and rebuilds the set. State then changes only through setInputs, zoom, pan or rotation.
 * The tests cover mouse routing to the topmost capturing layer, drags that outlive config changes
 * and rebuilds, top-down key dispatch past a throwing layer, rebuilds on zoom or pan, and redraw
 * requests.
 */
#include "TestLayers.h"
#include "TestRegistry.h"

#include "canvas/ImageProvider.h"
#include "canvas/LayerSystem.h"
#include "canvas/ZoomProvider.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace duvuved;
using duvuved::test::CountingGesture;
using duvuved::test::FakeSurface;
using duvuved::test::RecordingLayer;

// The wiring with every layer replaced by a recording one.
class LayerSystemTest : public QObject
{
    Q_OBJECT

    struct Rig
    {
        // Declared first, so it is built before and destroyed after the system whose layers write
        // to it.
        QStringList journal;
        ImageProvider image;
        ZoomProvider zoom;
        // A 1152 × 863 canvas shown in a 1000 × 800 rectangle at (300, 100), so surface
        // coordinates are scaled by 1.152 and 1.07875.
        FakeSurface surface{QSize(1152, 863), QRectF(300, 100, 1000, 800)};
        // Declared after the providers and surface it is given, so they exist when it is
        // constructed.
        LayerSystem system{image, zoom, surface};
        // Counts creator calls, so a rebuild of all six layers shows as +6.
        int built = 0;

        Rig()
        {
            // name is captured by value, so each creator labels its layer correctly after the loop
            // moves on.
            for (const LayerName name : allLayerNames())
                system.factory().setCreator(name, [this, name] {
                    ++built;
                    return std::make_unique<RecordingLayer>(toString(name), journal);
                });
            // Rebuilt after the creators are set, so every layer in use is a RecordingLayer.
            system.rebuildLayers();
        }
        RecordingLayer *layer(LayerName name) { return system.layerAs<RecordingLayer>(name); }
        // Leaves the remaining two input flags false.
        void set(AnalysisMode mode, WorkflowStep step, bool drawingScale = false)
        {
            system.setInputs({mode, step, drawingScale, false, false});
        }
        // Buttons default to 1 (pressed); a release passes 0.
        LayerMouseEvent at(double x, double y, int buttons = 1)
        {
            return LayerMouseEvent{x, y, buttons, false, false};
        }
    };

private slots:
    void initialStepReachesNoLayer()
    {
        Rig rig;
        // In INITIAL no layer is enabled, so presses and keys go unanswered and no handler writes
        // to the journal.
        QVERIFY(!rig.system.handleMouseDown(rig.at(800, 500)));
        QVERIFY(!rig.system.handleKeyDown(LayerKeyEvent{QStringLiteral("Escape")}));
        QVERIFY(rig.system.renderer().getAllEnabledLayers().empty());
        QVERIFY(rig.journal.isEmpty());
    }

    void mouseGoesToTopmostCapturingLayerWithTheView()
    {
        Rig rig;
        rig.set(AnalysisMode::Categories, WorkflowStep::GridConfigured);
        rig.zoom.setZoomLevel(2);
        rig.zoom.setPanOffset(QPointF(-100, -50));
        // Cleared so only the routing of the next press is left in the journal.
        rig.journal.clear();

        // In GRID_CONFIGURED selection and grid are both drawn, but only the grid captures, so
        // only the grid gets the press.
        QVERIFY(rig.system.handleMouseDown(rig.at(800, 500)));
        QCOMPARE(rig.journal, QStringList{QStringLiteral("grid:down")});
        // The handler got the context of the current view.
        QCOMPARE(rig.layer(LayerName::Grid)->lastCanvasPoint, QPointF(338, 240.75));

        // In AREA_LOCKED nothing captures: the drawn selection layer does not get the press.
        rig.set(AnalysisMode::Categories, WorkflowStep::AreaLocked);
        rig.journal.clear();
        QVERIFY(!rig.system.handleMouseDown(rig.at(800, 500)));
        QVERIFY(rig.journal.isEmpty());
    }

    void dragKeepsItsLayerAcrossConfigurationChange()
    {
        Rig rig;
        rig.set(AnalysisMode::Categories, WorkflowStep::AreaSelected);
        // The layer starts a drag when pressed.
        rig.layer(LayerName::Selection)->dragsOnPress = true;
        QVERIFY(rig.system.handleMouseDown(rig.at(500, 400)));

        // Locking the area would take the mouse away from the selection layer…
        rig.set(AnalysisMode::Categories, WorkflowStep::AreaLocked);
        QVERIFY(!rig.system.configManager().getLayerConfig(LayerName::Selection).capturesMouse);
        // …but the drag in progress keeps it until it ends.
        QVERIFY(rig.system.handleMouseMove(rig.at(520, 410)));
        QVERIFY(rig.system.handleMouseUp(rig.at(520, 410, 0)));
        QCOMPARE(rig.journal.filter(QStringLiteral("selection:")),
                 (QStringList{QStringLiteral("selection:down"), QStringLiteral("selection:move"),
                              QStringLiteral("selection:up:0")}));
        // Once ended, the table applies again: no layer takes the next press.
        QVERIFY(!rig.system.handleMouseMove(rig.at(530, 420)));
        QVERIFY(!rig.system.handleMouseDown(rig.at(530, 420)));
    }

    void keysGoFromTheTopAndSurviveAThrowingLayer()
    {
        Rig rig;
        // With drawing scale on, the table for this step enables the flora layer and lets the
        // scale layer take the mouse; the other layers stay off.
        rig.set(AnalysisMode::Flora, WorkflowStep::FloraSpeciesSelected, true);
        rig.layer(LayerName::ScaleCalibration)->throwsOnKey = true;
        rig.layer(LayerName::Flora)->takesKeys = true;
        rig.journal.clear();

        // The warning names the layer and handler and carries the exception text, so it is matched
        // exactly.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "^useLayerSystem: Error in layer scaleCalibration onKeyDown: "
                                 "broken key handler$")));
        QVERIFY(rig.system.handleKeyDown(LayerKeyEvent{QStringLiteral("Escape")}));
        // The throwing top layer is skipped, the flora layer takes the key, the image never
        // sees it, and disabled layers are never asked.
        QCOMPARE(rig.journal, (QStringList{QStringLiteral("scaleCalibration:key:Escape"),
                                           QStringLiteral("flora:key:Escape")}));

        rig.layer(LayerName::Flora)->takesKeys = false;
        rig.journal.clear();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("scaleCalibration")));
        // When no layer takes the key, dispatch reaches the image layer at the bottom, and
        // handleKeyDown returns false.
        QVERIFY(!rig.system.handleKeyDown(LayerKeyEvent{QStringLiteral(" ")}));
        QCOMPARE(rig.journal,
                 (QStringList{QStringLiteral("scaleCalibration:key: "),
                              QStringLiteral("flora:key: "), QStringLiteral("image:key: ")}));
    }

    // A layer handed no gesture by its creator starts without one.
    void zoomOrPanChangeRebuildsTheSet()
    {
        Rig rig;
        rig.set(AnalysisMode::Categories, WorkflowStep::ImageLoaded);
        // This creator gives no gesture, so a drag lives only in the layer that started it.
        rig.layer(LayerName::Selection)->dragsOnPress = true;
        QVERIFY(rig.system.handleMouseDown(rig.at(500, 400)));
        RecordingLayer *before = rig.layer(LayerName::Selection);
        QVERIFY(before->isDragging());
        const int builtBefore = rig.built;
        QSignalSpy rebuilt(&rig.system, &LayerSystem::layersRebuilt);
        QSignalSpy redraws(&rig.system, &LayerSystem::redrawRequested);
        rig.journal.clear();

        rig.zoom.setZoomLevel(1.5);
        QCOMPARE(rebuilt.count(), 1);
        QVERIFY(redraws.count() >= 1);
        // A zoom change replaces all six layers, cleaning up each old one first.
        QCOMPARE(rig.built, builtBefore + 6);
        QCOMPARE(rig.journal.filter(QStringLiteral(":cleanup")).size(), 6);
        RecordingLayer *after = rig.layer(LayerName::Selection);
        QVERIFY(after != before);
        QVERIFY(!after->isDragging());
        // The new set carries the table and the new view.
        QVERIFY(after->isEnabled() && after->capturesMouseEvents());
        // The rebuilt set gets the IMAGE_LOADED table: selection captures, grid is off.
        QVERIFY(!rig.layer(LayerName::Grid)->isEnabled());
        QVERIFY(rig.system.handleMouseDown(rig.at(800, 500)));
        // Same trace as above at zoom 1.5 with no pan: (576, 431.5) / 1.5.
        QCOMPARE(after->lastCanvasPoint, QPointF(576 / 1.5, 431.5 / 1.5));

        rig.zoom.setPanOffset(QPointF(10, 0));
        QCOMPARE(rebuilt.count(), 2);
        // Setting an equal pan is not a change, so the set is kept.
        rig.zoom.setPanOffset(QPointF(10, 0)); // no change, no rebuild
        QCOMPARE(rebuilt.count(), 2);
    }

    void aRebuiltSetCarriesTheGestureOn()
    {
        ImageProvider image;
        ZoomProvider zoom;
        FakeSurface surface{QSize(1152, 863), QRectF(300, 100, 1000, 800)};
        QStringList journal;
        // One CountingGesture is handed to every layer the creator builds, so a drag started on
        // one layer continues on its replacement.
        const auto gesture = std::make_shared<CountingGesture>();
        auto system = std::make_unique<LayerSystem>(image, zoom, surface);
        system->factory().setCreator(LayerName::Selection, [&journal, gesture] {
            auto layer =
                std::make_unique<RecordingLayer>(QStringLiteral("selection"), journal, gesture);
            layer->dragsOnPress = true;
            return layer;
        });
        system->rebuildLayers();
        system->setInputs(
            {AnalysisMode::Categories, WorkflowStep::AreaSelected, false, false, false});
        QVERIFY(system->handleMouseDown(LayerMouseEvent{500, 400, 1, false, false}));
        BaseLayer *before = system->layer(LayerName::Selection);

        zoom.setZoomLevel(1.5);
        // The replaced layer was cleaned up, its gesture left open for the new one.
        QCOMPARE(journal.filter(QStringLiteral("selection:cleanup")).size(), 1);
        // Cleanup of the replaced layer must not end the shared gesture, or the drag would stop at
        // every zoom.
        QCOMPARE(gesture->ended, 0);
        BaseLayer *after = system->layer(LayerName::Selection);
        QVERIFY(after != before);
        QVERIFY(after->isDragging());
        // The drag keeps the mouse on the new layer, even once the table takes it away…
        system->setInputs(
            {AnalysisMode::Categories, WorkflowStep::AreaLocked, false, false, false});
        journal.clear();
        QVERIFY(system->handleMouseMove(LayerMouseEvent{520, 410, 1, false, false}));
        // A pan change mid-drag rebuilds the set again, yet the release still reaches the
        // selection layer.
        zoom.setPanOffset(QPointF(10, 5));
        QVERIFY(system->handleMouseUp(LayerMouseEvent{520, 410, 0, false, false}));
        QCOMPARE(journal.filter(QStringLiteral(":up")),
                 QStringList{QStringLiteral("selection:up:0")});
        // …and once it ends the table applies: no layer takes the next press.
        QVERIFY(!system->layer(LayerName::Selection)->isDragging());
        QVERIFY(!system->handleMouseDown(LayerMouseEvent{530, 420, 1, false, false}));

        // A layer removed for good ends the gesture it holds.
        system->setInputs(
            {AnalysisMode::Categories, WorkflowStep::AreaSelected, false, false, false});
        QVERIFY(system->handleMouseDown(LayerMouseEvent{500, 400, 1, false, false}));
        QVERIFY(gesture->isDragging());
        // Destroying the system removes the layer for good, and that ends the gesture exactly
        // once.
        system.reset();
        QCOMPARE(gesture->ended, 1);
        QVERIFY(!gesture->isDragging());
    }

    void everyShownChangeAsksForARedraw()
    {
        Rig rig;
        QSignalSpy redraws(&rig.system, &LayerSystem::redrawRequested);
        rig.set(AnalysisMode::Fauna, WorkflowStep::ImageLoaded);
        QCOMPARE(redraws.count(), 1);
        // Same inputs: no change is shown, so no redraw is asked.
        rig.set(AnalysisMode::Fauna, WorkflowStep::ImageLoaded); // same inputs
        QCOMPARE(redraws.count(), 1);
        // The fourth input flag turns on the fauna layer, a shown change.
        rig.system.setInputs({AnalysisMode::Fauna, WorkflowStep::ImageLoaded, false, true, false});
        QCOMPARE(redraws.count(), 2);
        QVERIFY(rig.layer(LayerName::Fauna)->isEnabled());
        // A rotation change on the image provider also asks for a redraw.
        rig.image.setImageRotation(30);
        QCOMPARE(redraws.count(), 3);
        rig.system.requestRedraw();
        QCOMPARE(redraws.count(), 4);
    }
};

DUVUVED_TEST(LayerSystemTest)
#include "tst_LayerSystem.moc"
