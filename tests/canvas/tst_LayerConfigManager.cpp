/*
 * Checks, row by row, which layers LayerConfigManager draws and lets take the mouse for each
 * analysis mode, workflow step, specimen flag and scale-drawing flag. Rows are built from mode and
 * step names parsed with analysisModeFromString and workflowStepFromString, and each row's
 * expected cells form one string in allLayerNames order. table feeds the specimens and the scale
 * state first, then the step and mode. It then checks each layer's stacking index, that no hidden
 * layer captures, and that the stored layers equal calculateLayerState for the same inputs.
 */
#include "TestLayers.h"
#include "TestRegistry.h"

#include "canvas/LayerConfigManager.h"

#include <QStringList>
#include <QTest>

using namespace duvuved;

// Each row: one mode and step with given specimen and scale-drawing flags, and the expected
// cell of every layer (image, selection, grid, fauna, flora, scaleCalibration):
// "-" not drawn, "D" drawn, "DC" drawn and offered the mouse.
class LayerConfigManagerTest : public QObject
{
    Q_OBJECT

    struct Flags
    {
        // All flags default to false, so Flags{} is the all-off case.
        bool fauna = false;
        bool flora = false;
        bool scale = false;
    };

    // Putting the flags in the row name keeps the two rows of one mode and step distinct. The
    // names must parse, since the parse results are dereferenced.
    static void addRow(const char *mode, const char *step, Flags flags, const char *expected)
    {
        const QString name = QStringLiteral("%1 %2 fauna=%3 flora=%4 scale=%5")
                                 .arg(QLatin1String(mode), QLatin1String(step))
                                 .arg(flags.fauna)
                                 .arg(flags.flora)
                                 .arg(flags.scale);
        QTest::newRow(qPrintable(name))
            << *analysisModeFromString(QString::fromLatin1(mode))
            << *workflowStepFromString(QString::fromLatin1(step)) << flags.fauna << flags.flora
            << flags.scale << QString::fromLatin1(expected);
    }

private slots:
    void table_data()
    {
        QTest::addColumn<AnalysisMode>("mode");
        QTest::addColumn<WorkflowStep>("step");
        QTest::addColumn<bool>("hasFauna");
        QTest::addColumn<bool>("hasFlora");
        QTest::addColumn<bool>("drawingScale");
        QTest::addColumn<QString>("expected");

        // Shorthands for the two most common expected rows.
        const char *none = "- - - - - -";
        const char *imageOnly = "D - - - - -";
        const Flags off{};
        const Flags on{true, true, true};
        // Every mode × step, once with every flag off and once with every flag on.
        struct Pair
        {
            const char *mode;
            const char *step;
            const char *flagsOff;
            const char *flagsOn;
        };
        // Flags only change rows where a specimen layer or the scale layer can appear; elsewhere
        // both columns hold the same cells.
        const Pair pairs[] = {
            {"CATEGORIES", "INITIAL", none, none},
            {"CATEGORIES", "IMAGE_LOADED", "D DC - - - -", "D DC - - - -"},
            {"CATEGORIES", "AREA_SELECTED", "D DC - - - -", "D DC - - - -"},
            {"CATEGORIES", "AREA_LOCKED", "D D - - - -", "D D - - - -"},
            {"CATEGORIES", "GRID_CONFIGURED", "D D DC - - -", "D D DC - - -"},
            {"CATEGORIES", "SPECIES_SELECTED", imageOnly, imageOnly},
            {"CATEGORIES", "SCALE_CALIBRATED", imageOnly, imageOnly},
            {"CATEGORIES", "FLORA_SPECIES_SELECTED", imageOnly, imageOnly},
            {"CATEGORIES", "ANALYSIS_COMPLETE", "D D DC - - -", "D D DC - - -"},
            {"FAUNA", "INITIAL", none, none},
            {"FAUNA", "IMAGE_LOADED", imageOnly, "D - - D - -"},
            {"FAUNA", "AREA_SELECTED", imageOnly, imageOnly},
            {"FAUNA", "AREA_LOCKED", imageOnly, imageOnly},
            {"FAUNA", "GRID_CONFIGURED", imageOnly, imageOnly},
            {"FAUNA", "SPECIES_SELECTED", "D - - DC - -", "D - - DC - -"},
            {"FAUNA", "SCALE_CALIBRATED", imageOnly, imageOnly},
            {"FAUNA", "FLORA_SPECIES_SELECTED", imageOnly, imageOnly},
            {"FAUNA", "ANALYSIS_COMPLETE", "D - - DC - -", "D - - DC - -"},
            {"FLORA", "INITIAL", none, none},
            {"FLORA", "IMAGE_LOADED", "D - - - - D", "D - - - D DC"},
            {"FLORA", "AREA_SELECTED", imageOnly, imageOnly},
            {"FLORA", "AREA_LOCKED", imageOnly, imageOnly},
            {"FLORA", "GRID_CONFIGURED", imageOnly, imageOnly},
            {"FLORA", "SPECIES_SELECTED", imageOnly, imageOnly},
            {"FLORA", "SCALE_CALIBRATED", "D - - - - D", "D - - - D DC"},
            {"FLORA", "FLORA_SPECIES_SELECTED", "D - - - DC D", "D - - - D DC"},
            {"FLORA", "ANALYSIS_COMPLETE", "D - - - DC D", "D - - - D DC"},
        };
        // Each pair yields two rows, one all off and one all on.
        for (const Pair &pair : pairs) {
            addRow(pair.mode, pair.step, off, pair.flagsOff);
            addRow(pair.mode, pair.step, on, pair.flagsOn);
        }
        // Flags one at a time where they matter.
        addRow("FAUNA", "IMAGE_LOADED", Flags{false, true, true}, imageOnly);
        // Single flags separate their effects: in FLORA the flora layer is drawn only with the
        // flora flag (608), and the scale layer takes the mouse only while the scale is being
        // drawn (609).
        addRow("FLORA", "IMAGE_LOADED", Flags{true, false, false}, "D - - - - D");
        addRow("FLORA", "SCALE_CALIBRATED", Flags{false, true, false}, "D - - - D D");
        addRow("FLORA", "SCALE_CALIBRATED", Flags{false, false, true}, "D - - - - DC");
        addRow("FLORA", "FLORA_SPECIES_SELECTED", Flags{false, false, true}, "D - - - D DC");
        // With flora present but no scale drawing, the flora layer takes the mouse in
        // ANALYSIS_COMPLETE.
        addRow("FLORA", "ANALYSIS_COMPLETE", Flags{true, true, false}, "D - - - DC D");
    }

    void table()
    {
        QFETCH(AnalysisMode, mode);
        QFETCH(WorkflowStep, step);
        QFETCH(bool, hasFauna);
        QFETCH(bool, hasFlora);
        QFETCH(bool, drawingScale);
        QFETCH(QString, expected);

        // Each row starts from Initial, with every input set before the step and mode are given.
        LayerConfigManager manager(WorkflowStep::Initial);
        manager.updateSpecimens(hasFauna, hasFlora);
        manager.updateScaleDrawingState(drawingScale);
        manager.updateWorkflowStep(step, mode);

        QStringList cells;
        for (const LayerName name : allLayerNames()) {
            const LayerConfig config = manager.getLayerConfig(name);
            // Each layer's z index must equal its LayerName value.
            QCOMPARE(config.zIndex, int(name));
            QVERIFY2(config.enabled || !config.capturesMouse, "a hidden layer never captures");
            cells << (config.enabled
                          ? (config.capturesMouse ? QStringLiteral("DC") : QStringLiteral("D"))
                          : QStringLiteral("-"));
        }
        // Joined with spaces to match the expected strings, e.g. "D DC - - - -".
        QCOMPARE(cells.join(u' '), expected);
        // The stored table is the one calculateLayerState gives for the stored inputs.
        QCOMPARE(manager.layers(), manager.calculateLayerState(step, mode));
    }

    // Calling updateWorkflowStep without a mode keeps the constructor's Fauna, so the fauna layer
    // takes the mouse as in the "FAUNA SPECIES_SELECTED" row.
    void absentModeKeepsTheStoredOne()
    {
        LayerConfigManager manager(WorkflowStep::Initial, AnalysisMode::Fauna);
        manager.updateWorkflowStep(WorkflowStep::SpeciesSelected);
        QVERIFY(manager.analysisMode() == AnalysisMode::Fauna);
        QVERIFY(manager.getLayerConfig(LayerName::Fauna).capturesMouse);
    }
};

DUVUVED_TEST(LayerConfigManagerTest)
#include "tst_LayerConfigManager.moc"
