/*
 * Checks the free workflow rule functions on their own. It covers each mode's ordered list of
 * steps, step positions and order comparisons, which steps allow categorising or marking, and the
 * table by which deriveWorkflowStep maps work flags to a step. It also covers step validation and
 * the English and French step labels, messages and tips looked up through a loaded Messages
 * object. Most checks are data-driven: each _data slot adds named rows and the matching slot
 * compares one result per row.
 */
#include "TestRegistry.h"

#include "base/Messages.h"
#include "base/WorkflowRules.h"

#include <QTest>

#include "CompareByText.h"
#include "WorkflowStepNames.h"

using namespace duvuved;
using namespace duvuved::test;

namespace {
using S = WorkflowStep;
using M = AnalysisMode;

} // namespace

namespace QTest {
// Prints step info as "{label | message}", so a failed comparison shows both texts.
template <> inline char *toString(const StepInfo &info)
{
    return qstrdup(qPrintable(QStringLiteral("{%1 | %2}").arg(info.label, info.message)));
}
} // namespace QTest

class WorkflowRulesTest : public QObject
{
    Q_OBJECT
private slots:
    // In all three modes the list starts with Initial and ImageLoaded and ends with
    // AnalysisComplete; only the steps in between differ.
    void stepsForMode()
    {
        QCOMPARE(stepNames(getStepsForMode(M::Categories)),
                 stepNames({S::Initial, S::ImageLoaded, S::AreaSelected, S::AreaLocked,
                            S::GridConfigured, S::AnalysisComplete}));
        QCOMPARE(stepNames(getStepsForMode(M::Fauna)),
                 stepNames({S::Initial, S::ImageLoaded, S::SpeciesSelected, S::AnalysisComplete}));
        QCOMPARE(stepNames(getStepsForMode(M::Flora)),
                 stepNames({S::Initial, S::ImageLoaded, S::ScaleCalibrated, S::FloraSpeciesSelected,
                            S::AnalysisComplete}));
    }

    // The index is the position in the mode's own list, or -1 when the step does not belong to
    // that mode.
    void stepPositions_data()
    {
        QTest::addColumn<M>("mode");
        QTest::addColumn<S>("step");
        QTest::addColumn<int>("index");
        QTest::newRow("categories grid") << M::Categories << S::GridConfigured << 4;
        QTest::newRow("categories complete") << M::Categories << S::AnalysisComplete << 5;
        QTest::newRow("categories species") << M::Categories << S::SpeciesSelected << -1;
        QTest::newRow("fauna species") << M::Fauna << S::SpeciesSelected << 2;
        QTest::newRow("fauna grid") << M::Fauna << S::GridConfigured << -1;
        QTest::newRow("fauna scale") << M::Fauna << S::ScaleCalibrated << -1;
        QTest::newRow("flora flora species") << M::Flora << S::FloraSpeciesSelected << 3;
        QTest::newRow("flora fauna species") << M::Flora << S::SpeciesSelected << -1;
        QTest::newRow("flora area locked") << M::Flora << S::AreaLocked << -1;
    }
    void stepPositions()
    {
        QFETCH(M, mode);
        QFETCH(S, step);
        QFETCH(int, index);
        QCOMPARE(getStepIndex(step, mode), index);
    }

    // The result is false whenever either step lies outside the mode. Otherwise positions are
    // compared: in Flora, FloraSpeciesSelected is at 3 and ScaleCalibrated at 2, so the answer is
    // true.
    void atOrAfter_data()
    {
        QTest::addColumn<M>("mode");
        QTest::addColumn<S>("step");
        QTest::addColumn<S>("target");
        QTest::addColumn<bool>("expected");
        QTest::newRow("same step") << M::Categories << S::AreaLocked << S::AreaLocked << true;
        QTest::newRow("later") << M::Categories << S::AnalysisComplete << S::GridConfigured << true;
        QTest::newRow("earlier") << M::Categories << S::AreaLocked << S::GridConfigured << false;
        QTest::newRow("step foreign") << M::Fauna << S::GridConfigured << S::ImageLoaded << false;
        QTest::newRow("target foreign")
            << M::Fauna << S::AnalysisComplete << S::GridConfigured << false;
        // Declaration order puts SPECIES_SELECTED before SCALE_CALIBRATED; only the mode's
        // own order counts.
        QTest::newRow("flora order")
            << M::Flora << S::FloraSpeciesSelected << S::ScaleCalibrated << true;
    }
    void atOrAfter()
    {
        QFETCH(M, mode);
        QFETCH(S, step);
        QFETCH(S, target);
        QFETCH(bool, expected);
        QCOMPARE(isStepAtOrAfter(step, target, mode), expected);
    }

    // The allowed actions are computed independently for every mode and step. Categorising is
    // allowed only in Categories at GridConfigured or AnalysisComplete. Marking is allowed in
    // Fauna at SpeciesSelected or AnalysisComplete, and in Flora at FloraSpeciesSelected or
    // AnalysisComplete.
    void whatTheUserMayDo()
    {
        for (M mode : allAnalysisModes()) {
            for (S step : allWorkflowSteps()) {
                // The mode and step name become the failure message, because QVERIFY2 alone would
                // not say which pair failed.
                const QByteArray where = (toString(mode) + u' ' + toString(step)).toUtf8();
                const bool categorize = mode == M::Categories &&
                                        (step == S::GridConfigured || step == S::AnalysisComplete);
                const bool mark = (mode == M::Fauna &&
                                   (step == S::SpeciesSelected || step == S::AnalysisComplete)) ||
                                  (mode == M::Flora && (step == S::FloraSpeciesSelected ||
                                                        step == S::AnalysisComplete));
                QVERIFY2(canCategorizeCells(step, mode) == categorize, where.constData());
                QVERIFY2(canMarkSpecimens(step, mode) == mark, where.constData());
            }
        }
    }

    // WorkFlags is built positionally, so each row depends on the field order given in the comment
    // below. Rows switch on flags that should not matter, to show that they are ignored.
    void derive_data()
    {
        QTest::addColumn<M>("mode");
        QTest::addColumn<WorkFlags>("flags");
        QTest::addColumn<S>("expected");
        // Flags: image, selection, locked, species, scale, work.
        QTest::newRow("no image wins")
            << M::Fauna << WorkFlags{false, true, true, true, true, true} << S::Initial;
        // In Categories mode a missing selection gives ImageLoaded, even with lock, species, scale
        // and work all set.
        QTest::newRow("cat no selection")
            << M::Categories << WorkFlags{true, false, true, true, true, true} << S::ImageLoaded;
        QTest::newRow("cat unlocked")
            << M::Categories << WorkFlags{true, true, false, false, false, true} << S::ImageLoaded;
        QTest::newRow("cat locked")
            << M::Categories << WorkFlags{true, true, true, false, false, false} << S::AreaLocked;
        QTest::newRow("cat locked work")
            << M::Categories << WorkFlags{true, true, true, false, false, true}
            << S::AnalysisComplete;
        // Fauna ignores selection, lock and scale and needs only the species; without it, work
        // alone stays at ImageLoaded.
        QTest::newRow("fauna no species")
            << M::Fauna << WorkFlags{true, true, true, false, true, true} << S::ImageLoaded;
        QTest::newRow("fauna species")
            << M::Fauna << WorkFlags{true, false, false, true, false, false} << S::SpeciesSelected;
        QTest::newRow("fauna species work")
            << M::Fauna << WorkFlags{true, false, false, true, false, true} << S::AnalysisComplete;
        // Flora without a scale stays at ImageLoaded even with a species and work.
        QTest::newRow("flora no scale")
            << M::Flora << WorkFlags{true, false, false, true, false, true} << S::ImageLoaded;
        // Scale and work without a species give only ScaleCalibrated, so work alone does not
        // complete a flora analysis.
        QTest::newRow("flora scale")
            << M::Flora << WorkFlags{true, false, false, false, true, true} << S::ScaleCalibrated;
        QTest::newRow("flora scale species")
            << M::Flora << WorkFlags{true, false, false, true, true, false}
            << S::FloraSpeciesSelected;
        QTest::newRow("flora all")
            << M::Flora << WorkFlags{true, false, false, true, true, true} << S::AnalysisComplete;
    }
    // Every row is evaluated from every current step, and all must give the same result.
    void derive()
    {
        QFETCH(M, mode);
        QFETCH(WorkFlags, flags);
        QFETCH(S, expected);
        // The current step never enters the result.
        for (S step : allWorkflowSteps())
            QCOMPARE(deriveWorkflowStep(step, mode, flags), expected);
    }

    // A step foreign to the mode is invalid, suggests ImageLoaded, and carries a reason naming the
    // step and the mode in their upper-case text form. Over all pairs, validity matches
    // getStepIndex being non-negative, and the reason is empty exactly when the step is valid.
    void validation()
    {
        const StepValidation wrong = validateStepForMode(S::SpeciesSelected, M::Flora);
        QVERIFY(!wrong.isValid);
        QVERIFY(wrong.suggestedStep == S::ImageLoaded);
        QCOMPARE(wrong.reason, QStringLiteral("Step SPECIES_SELECTED is not valid for FLORA mode"));

        QCOMPARE(validateStepForMode(S::GridConfigured, M::Fauna).reason,
                 QStringLiteral("Step GRID_CONFIGURED is not valid for FAUNA mode"));

        for (M mode : allAnalysisModes()) {
            for (S step : allWorkflowSteps()) {
                const StepValidation v = validateStepForMode(step, mode);
                QCOMPARE(v.isValid, getStepIndex(step, mode) >= 0);
                QCOMPARE(v.reason.isEmpty(), v.isValid);
            }
        }
    }

    // Each row holds the English and French texts for one mode and step. The last three rows take
    // steps foreign to their mode and expect the generic "Unknown Step" texts.
    void stepTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<M>("mode");
        QTest::addColumn<S>("step");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("message");
        struct Row
        {
            M mode;
            S step;
            const char *enLabel, *enMessage, *frLabel, *frMessage;
        };
        const Row rows[] = {
            {M::Categories, S::Initial, "Upload Image",
             "Please upload a seabed image to begin categorization analysis", "Charger l'image",
             "Veuillez charger une image des fonds marins pour commencer l'analyse de "
             "catégorisation"},
            {M::Fauna, S::Initial, "Upload Image",
             "Please upload a seabed image to begin fauna identification", "Charger l'image",
             "Veuillez charger une image des fonds marins pour commencer l'identification de la "
             "faune"},
            {M::Flora, S::Initial, "Upload Image",
             "Please upload a seabed image to begin flora analysis", "Charger l'image",
             "Veuillez charger une image des fonds marins pour commencer l'analyse de la flore"},
            {M::Categories, S::ImageLoaded, "Select Area",
             "Select an analysis area by clicking and dragging on the image",
             "Sélectionner la zone",
             "Sélectionnez une zone d'analyse en cliquant et en glissant sur l'image"},
            {M::Categories, S::AreaSelected, "Lock Area",
             "Lock the area to begin grid configuration", "Verrouiller la zone",
             "Verrouillez la zone pour commencer la configuration de la grille"},
            {M::Categories, S::AreaLocked, "Configure Grid",
             "Configure the grid dimensions for your selected area", "Configurer la grille",
             "Configurez les dimensions de la grille pour votre zone sélectionnée"},
            {M::Categories, S::GridConfigured, "Categorize",
             "Apply categories to the cells in the grid", "Catégoriser",
             "Appliquer des catégories aux cellules de la grille"},
            {M::Fauna, S::ImageLoaded, "Select Species",
             "Select the fauna species you want to identify", "Sélectionner les espèces",
             "Sélectionnez les espèces de faune que vous souhaitez identifier"},
            {M::Fauna, S::SpeciesSelected, "Mark Specimens",
             "Click on individual organisms in the image to mark them", "Marquer les spécimens",
             "Cliquez sur les organismes individuels dans l'image pour les marquer"},
            {M::Flora, S::ImageLoaded, "Set Scale",
             "Draw a reference line on a known object and set its real-world length",
             "Définir l'échelle",
             "Dessinez une ligne de référence sur un objet de dimension connue et définissez sa "
             "longueur réelle"},
            {M::Flora, S::ScaleCalibrated, "Select Species",
             "Select the flora species you want to measure", "Sélectionner les espèces",
             "Sélectionnez les espèces de flore que vous souhaitez mesurer"},
            {M::Flora, S::FloraSpeciesSelected, "Measure Areas",
             "Draw around flora specimens to measure their areas", "Mesurer les surfaces",
             "Dessinez autour des spécimens de flore pour mesurer leurs surfaces"},
            {M::Categories, S::AnalysisComplete, "Save Results",
             "Categorization complete. You can save your analysis.", "Enregistrer les résultats",
             "Catégorisation terminée. Vous pouvez enregistrer votre analyse."},
            {M::Fauna, S::AnalysisComplete, "Save Results",
             "Fauna identification complete. You can save your analysis.",
             "Enregistrer les résultats",
             "Identification de la faune terminée. Vous pouvez enregistrer votre analyse."},
            {M::Flora, S::AnalysisComplete, "Save Results",
             "Flora analysis complete. You can save your analysis.", "Enregistrer les résultats",
             "Analyse de la flore terminée. Vous pouvez enregistrer votre analyse."},
            {M::Categories, S::SpeciesSelected, "Unknown Step", "Continue with your analysis",
             "Étape inconnue", "Continuez avec votre analyse"},
            {M::Fauna, S::AreaLocked, "Unknown Step", "Continue with your analysis",
             "Étape inconnue", "Continuez avec votre analyse"},
            {M::Flora, S::SpeciesSelected, "Unknown Step", "Continue with your analysis",
             "Étape inconnue", "Continuez avec votre analyse"},
        };
        // Each row becomes two data rows, one per language. The texts are read as UTF-8 so that
        // the accented French characters survive.
        for (const Row &r : rows) {
            const QString name = toString(r.mode) + u' ' + toString(r.step);
            QTest::addRow("en %s", qPrintable(name))
                << QStringLiteral("en") << r.mode << r.step << QString::fromUtf8(r.enLabel)
                << QString::fromUtf8(r.enMessage);
            QTest::addRow("fr %s", qPrintable(name))
                << QStringLiteral("fr") << r.mode << r.step << QString::fromUtf8(r.frLabel)
                << QString::fromUtf8(r.frMessage);
        }
    }
    void stepTexts()
    {
        QFETCH(QString, language);
        QFETCH(M, mode);
        QFETCH(S, step);
        QFETCH(QString, label);
        QFETCH(QString, message);
        Messages messages;
        // The language must load successfully before any text is looked up; a failed load stops
        // the row here.
        QVERIFY(messages.load(language));
        QCOMPARE(getStepInfo(step, mode, messages), (StepInfo{label, message}));
        // The message alone must match the message part of the full step info.
        QCOMPARE(getStepMessage(step, mode, messages), message);
    }

    // The French stepper labels for Flora are checked position by position against
    // getStepsForMode, so both the order of the steps and their number are fixed.
    void stepperLabels()
    {
        Messages messages;
        QVERIFY(messages.load(QStringLiteral("fr")));
        const QList<StepLabel> flora = getStepsWithLabels(M::Flora, messages);
        const QStringList labels{
            QStringLiteral("Charger l'image"), QStringLiteral("Définir l'échelle"),
            QStringLiteral("Sélectionner les espèces"), QStringLiteral("Mesurer les surfaces"),
            QStringLiteral("Enregistrer les résultats")};
        QCOMPARE(flora.size(), labels.size());
        for (qsizetype i = 0; i < flora.size(); ++i) {
            QCOMPARE(flora[i].step, getStepsForMode(M::Flora)[i]);
            QCOMPARE(flora[i].label, labels[i]);
        }
    }

    // Tips exist for ImageLoaded in each mode and for AreaLocked in Categories mode, in both
    // languages. The remaining rows expect an empty string, including AreaLocked in Flora mode,
    // where that step is foreign.
    void tips_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<M>("mode");
        QTest::addColumn<S>("step");
        QTest::addColumn<QString>("tip");
        QTest::newRow("en categories image")
            << "en" << M::Categories << S::ImageLoaded
            << "💡 Tip: Set your grid size based on the level of detail you need for analysis";
        QTest::newRow("fr categories image")
            << "fr" << M::Categories << S::ImageLoaded
            << "💡 Astuce : Définissez la taille de votre grille "
               "selon le niveau de détail nécessaire pour l'analyse";
        QTest::newRow("en fauna image")
            << "en" << M::Fauna << S::ImageLoaded
            << "💡 Tip: Choose your target species from the taxonomic groups before marking";
        QTest::newRow("fr fauna image") << "fr" << M::Fauna << S::ImageLoaded
                                        << "💡 Astuce : Choisissez vos espèces cibles parmi les "
                                           "groupes taxonomiques avant de marquer";
        QTest::newRow("en flora image")
            << "en" << M::Flora << S::ImageLoaded
            << "💡 Tip: Select an area with known dimensions (like a quadrat frame) to set scale";
        QTest::newRow("fr flora image")
            << "fr" << M::Flora << S::ImageLoaded
            << "💡 Astuce : Sélectionnez une zone aux dimensions connues (comme un cadre de "
               "quadrat) pour définir l'échelle";
        QTest::newRow("en categories locked")
            << "en" << M::Categories << S::AreaLocked
            << "💡 Tip: Click and drag to select multiple cells at once";
        QTest::newRow("fr categories locked")
            << "fr" << M::Categories << S::AreaLocked
            << "💡 Astuce : Cliquez et glissez pour sélectionner plusieurs cellules à la fois";
        QTest::newRow("no tip at grid") << "en" << M::Categories << S::GridConfigured << "";
        QTest::newRow("no tip in flora at locked") << "en" << M::Flora << S::AreaLocked << "";
        QTest::newRow("no tip at start") << "fr" << M::Fauna << S::Initial << "";
    }
    void tips()
    {
        QFETCH(QString, language);
        QFETCH(M, mode);
        QFETCH(S, step);
        QFETCH(QString, tip);
        Messages messages;
        QVERIFY(messages.load(language));
        // The tip is compared whole, including its leading emoji and the French spacing before the
        // colon.
        QCOMPARE(getStepTip(step, mode, messages), tip);
    }
};

DUVUVED_TEST(WorkflowRulesTest)
#include "tst_WorkflowRules.moc"
