/*
 * Tests WorkflowSidePanel driven by a real WorkflowProvider and WorkflowController. setInputs
 * hands the controller a complete WorkflowInputs, the controller sets the step, and the panel
 * derives its visible and expanded sections, stepper, footer caption, badge look and collapsed
 * palette from that step and the mode. Collapse follows the width passed to setWindowWidth with
 * 900 px as the threshold; the panel is 60 px wide collapsed and 420 px expanded, and it reaches
 * those widths through an animation. Further tests cover an expanded view built later, the Alt+S
 * shortcut, the save and load signals, section bodies per mode and the header layout.
 */
#include "TestRegistry.h"

#include "app/sidepanel/CollapsedStrip.h"
#include "app/sidepanel/PanelFooter.h"
#include "app/sidepanel/PanelHeader.h"
#include "app/sidepanel/SectionColumn.h"
#include "app/sidepanel/StepBadge.h"
#include "app/sidepanel/WorkflowSidePanel.h"
#include "app/sidepanel/WorkflowStepper.h"
#include "base/Messages.h"
#include "base/WorkflowController.h"
#include "base/WorkflowProvider.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Notice.h"
#include "base/widgets/Section.h"
#include "base/widgets/Stepper.h"
#include "base/widgets/Theme.h"
#include "base/widgets/VersionChip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace duvuved;

namespace {

// The side panel in a window, fed by a real workflow holder and controller.
struct PanelFixture
{
    Messages messages;
    WorkflowProvider workflow;
    // The controller takes the workflow, so it is declared after it and built after it.
    WorkflowController controller{workflow};
    QWidget window;
    // A second widget that can take focus, so the shortcut test can type somewhere other than the
    // panel.
    QLineEdit *field = nullptr;
    WorkflowSidePanel *panel = nullptr;

    // Builds the expanded view at once unless a test asks for Later.
    explicit PanelFixture(int windowWidth = 1200, WorkflowSidePanel::ExpandedView build =
                                                      WorkflowSidePanel::ExpandedView::Now)
    {
        messages.load(QStringLiteral("fr"));
        auto *row = new QHBoxLayout(&window);
        row->setContentsMargins(0, 0, 0, 0);
        panel = new WorkflowSidePanel(messages, workflow, controller, nullptr, build);
        field = new QLineEdit;
        row->addWidget(panel);
        row->addWidget(field, 1);
        window.resize(windowWidth, 700);
        // The panel's starting collapse follows this width; the window is not shown here, so each
        // test shows it when visibility matters.
        panel->setWindowWidth(windowWidth);
    }

    // Each call builds a fresh WorkflowInputs, so every field not passed falls back to the
    // defaults above and earlier inputs do not linger.
    void setInputs(AnalysisMode mode, bool image, bool selection = false, bool locked = false,
                   int cells = 0, int fauna = 0, int flora = 0)
    {
        WorkflowInputs in;
        in.mode = mode;
        in.hasImage = image;
        in.hasSelection = selection;
        in.isLocked = locked;
        in.categorisedCellCount = cells;
        in.faunaCount = fauna;
        in.floraCount = flora;
        controller.setInputs(in);
    }

    // The current step as its upper-case name, such as "IMAGE_LOADED".
    QString step() const { return toString(workflow.workflowStep()); }
    // The visible sections by name, top to bottom.
    QStringList visible() const
    {
        QStringList names;
        for (SectionKey key : panel->body()->visibleSections())
            names.append(toString(key));
        return names;
    }
    // The visible sections that are expanded, by name, in order.
    QStringList expanded() const
    {
        QStringList names;
        for (SectionKey key : panel->body()->visibleSections())
            if (panel->section(key)->isExpanded())
                names.append(toString(key));
        return names;
    }
};

using K = SectionKey;

} // namespace

class SidePanelTest : public QObject
{
    Q_OBJECT
private slots:
    // 900 is the threshold: 899 and 800 start collapsed at 60 px, and 900 starts expanded at 420
    // px.
    void startsCollapsedInNarrowWindow_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<int>("panelWidth");
        QTest::newRow("899") << 899 << true << 60;
        QTest::newRow("900") << 900 << false << 420;
        QTest::newRow("800") << 800 << true << 60;
    }
    void startsCollapsedInNarrowWindow()
    {
        QFETCH(int, windowWidth);
        QFETCH(bool, collapsed);
        QFETCH(int, panelWidth);
        PanelFixture f(windowWidth);
        // The window is shown so that the visibility checks below mean something.
        f.window.show();
        QCOMPARE(f.panel->isCollapsed(), collapsed);
        // The width is checked without QTRY: at start the panel takes its width at once, with no
        // transition.
        QCOMPARE(f.panel->width(), panelWidth);
        QCOMPARE(f.panel->collapsedStrip()->isVisible(), collapsed);
        QCOMPARE(f.panel->header()->isVisible(), !collapsed);
    }

    // A panel whose expanded view waits: the collapsed strip alone until the view is asked
    // for, which then shows the work as it stands, as a panel built at once would.
    void expandedViewBuiltLater_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<QString>("how"); // "" none, "badge", "keys", "wider", "call"
        QTest::addColumn<bool>("collapsed");
        QTest::newRow("narrow, not asked") << 800 << "" << true;
        QTest::newRow("wide at start") << 1200 << "" << false;
        QTest::newRow("badge clicked") << 800 << "badge" << false;
        QTest::newRow("Alt+S") << 800 << "keys" << false;
        QTest::newRow("window widened") << 800 << "wider" << false;
        QTest::newRow("built, still collapsed") << 800 << "call" << true;
    }
    void expandedViewBuiltLater()
    {
        QFETCH(int, windowWidth);
        QFETCH(QString, how);
        QFETCH(bool, collapsed);
        // The narrow rows start with no expanded view, which then has to show the fauna state set
        // before it existed.
        PanelFixture f(windowWidth, WorkflowSidePanel::ExpandedView::Later);
        // The shortcut is installed on the window so Alt+S works whichever widget has focus.
        f.panel->installShortcut(&f.window);
        f.window.show();
        // Waiting for exposure lets the badge click and the key press reach a mapped window.
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.setInputs(AnalysisMode::Fauna, true, false, false, 0, 3);
        // A wide window builds the view at once, and a narrow one leaves it for later.
        QCOMPARE(f.panel->hasExpandedView(), windowWidth >= 900);
        // The spy starts only now, so wide rows, whose view was built in the constructor, expect
        // no signal.
        QSignalSpy built(f.panel, &WorkflowSidePanel::expandedViewBuilt);
        if (how == QLatin1String("badge"))
            QTest::mouseClick(f.panel->collapsedStrip()->stepBadge(), Qt::LeftButton);
        else if (how == QLatin1String("keys"))
            QTest::keyClick(&f.window, Qt::Key_S, Qt::AltModifier);
        else if (how == QLatin1String("wider"))
            f.panel->setWindowWidth(1200);
        else if (how == QLatin1String("call"))
            f.panel->buildExpandedView();
        f.panel->buildExpandedView(); // a second request builds nothing more
        // Each narrow row builds exactly once: in the empty row the call above is the first
        // request, and in the call row the second request adds nothing.
        QCOMPARE(built.size(), windowWidth >= 900 ? 0 : 1);

        QCOMPARE(f.panel->isCollapsed(), collapsed);
        // The width reaches 60 or 420 through the transition, so it is waited for.
        QTRY_COMPARE(f.panel->width(), collapsed ? 60 : 420);
        QCOMPARE(f.panel->header()->isVisible(), !collapsed);
        QCOMPARE(f.panel->collapsedStrip()->isVisible(), collapsed);
        // Fauna has four stepper labels, and IMAGE_LOADED is index 1 of them.
        QCOMPARE(f.panel->header()->stepper()->stepper()->labels().size(), 4);
        QCOMPARE(f.panel->header()->stepper()->stepper()->activeIndex(), 1);
        // A reference panel, wide and built at once with the same inputs, gives the sections,
        // caption and tooltip the later view must match.
        PanelFixture atOnce;
        atOnce.setInputs(AnalysisMode::Fauna, true, false, false, 0, 3);
        QCOMPARE(f.visible(), atOnce.visible());
        QCOMPARE(f.panel->footer()->caption(), atOnce.panel->footer()->caption());
        QCOMPARE(f.panel->collapseButton()->toolTip(), atOnce.panel->collapseButton()->toolTip());
    }

    // Each step: "t" the user toggles, a number the window takes that width.
    void windowWidthCrossingResetsUserChoice_data()
    {
        QTest::addColumn<int>("startWidth");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("states"); // C collapsed, E expanded, after each event
        QTest::newRow("widen then narrow") << 899 << QStringList{"900", "899"} << "EC";
        // From 1200 expanded, the toggle collapses; 1000 and 950 stay above 900, so the user's
        // choice holds: C, C, C.
        QTest::newRow("user choice kept without crossing")
            << 1200 << QStringList{"t", "1000", "950"} << "CCC";
        // Trace: 899 C; t E; 850 stays narrow, E; t C; 900 crosses up, E; t C; 1300 stays wide, C;
        // 899 crosses down, C.
        QTest::newRow("crossing replaces user choice")
            << 899 << QStringList{"t", "850", "t", "900", "t", "1300", "899"} << "EECECCC";
        // Trace: 800 C; t E; 899 stays narrow, E; 900 crosses up, E; t C; t E; 899 crosses down,
        // C.
        QTest::newRow("narrowing after expanding by hand")
            << 800 << QStringList{"t", "899", "900", "t", "t", "899"} << "EEECEC";
    }
    void windowWidthCrossingResetsUserChoice()
    {
        QFETCH(int, startWidth);
        QFETCH(QStringList, events);
        QFETCH(QString, states);
        PanelFixture f(startWidth);
        f.window.show();
        for (int i = 0; i < events.size(); ++i) {
            if (events[i] == QLatin1String("t"))
                f.panel->toggleCollapsed();
            else
                f.panel->setWindowWidth(events[i].toInt());
            // The state is checked after every event, and the final width once at the end.
            QCOMPARE(f.panel->isCollapsed() ? QLatin1Char('C') : QLatin1Char('E'), states[i]);
        }
        QTRY_COMPARE(f.panel->width(), f.panel->isCollapsed() ? 60 : 420);
    }

    void widthChangesOverTransition()
    {
        PanelFixture f(1200);
        f.window.show();
        // collapsedChanged fires once for a real change; setting the same state again must not
        // fire it.
        QSignalSpy spy(f.panel, &WorkflowSidePanel::collapsedChanged);
        f.panel->setCollapsed(true);
        QCOMPARE(spy.size(), 1);
        // The state switches at once, the width follows over 0.3 s.
        QVERIFY(f.panel->width() > 60);
        QTRY_COMPARE(f.panel->width(), 60);
        f.panel->setCollapsed(true);
        QCOMPARE(spy.size(), 1);
    }

    void altSTogglesAnywhereInWindow()
    {
        PanelFixture f(1200);
        f.panel->installShortcut(&f.window);
        f.window.show();
        // The window must be active for its shortcut to receive the key press sent to the field.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.field->setFocus();
        // The field has focus, yet Alt+S still toggles the panel, in both directions.
        QTest::keyClick(f.field, Qt::Key_S, Qt::AltModifier);
        QVERIFY(f.panel->isCollapsed());
        QTRY_COMPARE(f.panel->width(), 60);
        QTest::keyClick(f.field, Qt::Key_S, Qt::AltModifier);
        QVERIFY(!f.panel->isCollapsed());
        QTRY_COMPARE(f.panel->width(), 420);
        // S without Alt is typed, not a shortcut.
        QTest::keyClick(f.field, Qt::Key_S);
        QVERIFY(!f.panel->isCollapsed());
        QCOMPARE(f.field->text(), QStringLiteral("s"));
    }

    void badgeExpandsAndButtonCollapses()
    {
        PanelFixture f(800);
        f.window.show();
        StepBadge *badge = f.panel->collapsedStrip()->stepBadge();
        QVERIFY(badge->isVisible());
        // An 800 px window starts collapsed, so the badge is visible and a click on it expands the
        // panel.
        QTest::mouseClick(badge, Qt::LeftButton, {}, badge->rect().center());
        QVERIFY(!f.panel->isCollapsed());
        QTRY_COMPARE(f.panel->width(), 420);
        ActionButton *collapse = f.panel->collapseButton();
        QVERIFY(collapse->isVisible());
        QCOMPARE(collapse->toolTip(), QStringLiteral("Réduire la barre latérale (Alt+S)"));
        // 10 px from the panel's top and right edges.
        QCOMPARE(collapse->mapTo(f.panel, QPoint(0, 0)).y(), 10);
        // The button's right edge sits at 420 - 10 = 410 in panel coordinates.
        QCOMPARE(collapse->mapTo(f.panel, QPoint(collapse->width(), 0)).x(), 420 - 10);
        QTest::mouseClick(collapse, Qt::LeftButton, {}, collapse->rect().center());
        QVERIFY(f.panel->isCollapsed());
    }

    void sectionsFollowTheCategoriesRun()
    {
        PanelFixture f;
        f.window.show();
        // At INITIAL only the image section is visible, and it is expanded.
        QCOMPARE(f.visible(), (QStringList{"image"}));
        QCOMPARE(f.expanded(), (QStringList{"image"}));

        f.setInputs(AnalysisMode::Categories, true);
        QCOMPARE(f.step(), QStringLiteral("IMAGE_LOADED"));
        QCOMPARE(f.visible(), (QStringList{"image", "selection"}));
        QCOMPARE(f.expanded(), (QStringList{"selection"}));
        QVERIFY(f.panel->section(K::Image)->isCompleted());
        QVERIFY(!f.panel->section(K::Selection)->isCompleted());
        QCOMPARE(f.panel->section(K::Image)->title(), QStringLiteral("Image et station"));

        // The user opens the image section; a change that keeps the step keeps it open.
        Section *image = f.panel->section(K::Image);
        // The click falls inside the header's area at (40, 10) and opens the image section by
        // hand.
        QTest::mouseClick(image->header(), Qt::LeftButton, {}, QPoint(40, 10));
        // Adding a selection keeps the step at IMAGE_LOADED, so the hand-opened section stays open
        // beside selection.
        f.setInputs(AnalysisMode::Categories, true, true);
        QCOMPARE(f.step(), QStringLiteral("IMAGE_LOADED"));
        QCOMPARE(f.expanded(), (QStringList{"image", "selection"}));

        // Locking moves on to AREA_LOCKED: the grid appears, alone expanded.
        f.setInputs(AnalysisMode::Categories, true, true, true);
        QCOMPARE(f.step(), QStringLiteral("AREA_LOCKED"));
        QCOMPARE(f.visible(), (QStringList{"image", "selection", "grid"}));
        QCOMPARE(f.expanded(), (QStringList{"grid"}));
        QVERIFY(f.panel->section(K::Selection)->isCompleted());
        QVERIFY(!f.panel->section(K::Grid)->isCompleted());
        QCOMPARE(f.panel->section(K::Selection)->glyph(), QStringLiteral("lock"));

        // Grid confirmation goes to the workflow holder directly, not through controller inputs.
        f.workflow.confirmGridSettings();
        QCOMPARE(f.step(), QStringLiteral("GRID_CONFIGURED"));
        QCOMPARE(f.visible(), (QStringList{"image", "selection", "grid", "categories"}));
        QCOMPARE(f.expanded(), (QStringList{"categories"}));
        QVERIFY(f.panel->section(K::Grid)->isCompleted());
        QVERIFY(!f.panel->section(K::Categories)->isCompleted());
        // One categorised cell marks the categories section completed while it stays the one
        // expanded.
        f.setInputs(AnalysisMode::Categories, true, true, true, 1);
        QVERIFY(f.panel->section(K::Categories)->isCompleted());
        QCOMPARE(f.expanded(), (QStringList{"categories"}));

        // Sections stand in the mode's order, top to bottom.
        int lastY = -1;
        // Each visible section must sit strictly lower than the one before it.
        for (K key : f.panel->body()->visibleSections()) {
            const int y = f.panel->section(key)->y();
            QVERIFY(y > lastY);
            lastY = y;
        }
    }

    void modeSwitchShowsLeftoverSpecimens()
    {
        PanelFixture f;
        f.window.show();
        f.setInputs(AnalysisMode::Categories, true, true, true);
        // Image is opened by hand before the switch, so the checks below show that the mode change
        // resets expansion.
        f.panel->section(K::Image)->setExpanded(true);
        // Fauna with specimens from earlier work and no species: specimens shown, collapsed.
        f.setInputs(AnalysisMode::Fauna, true, true, true, 0, 2, 0);
        // A locked area from the categories run does not carry over: fauna starts at IMAGE_LOADED.
        QCOMPARE(f.step(), QStringLiteral("IMAGE_LOADED"));
        // The summary of that work shows too.
        QCOMPARE(f.visible(), (QStringList{"image", "species", "specimens", "summary"}));
        QCOMPARE(f.expanded(), (QStringList{"species"}));
        QVERIFY(f.panel->section(K::Species)->y() < f.panel->section(K::Specimens)->y());
        // Without earlier fauna work the specimens section waits for a species.
        f.setInputs(AnalysisMode::Fauna, true, true, true, 0, 0, 3);
        QCOMPARE(f.visible(), (QStringList{"image", "species"}));
        f.setInputs(AnalysisMode::Flora, true, true, true, 0, 0, 3);
        // In flora mode the flora count shows specimens and summary, and scale is the section
        // expanded.
        QCOMPARE(f.visible(), (QStringList{"image", "scale", "specimens", "summary"}));
        QCOMPARE(f.expanded(), (QStringList{"scale"}));
    }

    void sectionContentIsPluggedInPerMode()
    {
        PanelFixture f;
        f.window.show();
        auto *station = new QLabel(QStringLiteral("station"));
        QPointer<QLabel> fauna = new QLabel(QStringLiteral("fauna species"));
        QPointer<QLabel> flora = new QLabel(QStringLiteral("flora species"));
        // The two-argument call gives the image section one body for all modes, while species gets
        // a separate body for each mode.
        f.panel->setSectionContent(K::Image, station);
        f.panel->setSectionContent(K::Species, AnalysisMode::Fauna, fauna);
        f.panel->setSectionContent(K::Species, AnalysisMode::Flora, flora);
        QCOMPARE(f.panel->section(K::Image)->content(), station);
        // The existing comment's reason holds because image is the only expanded section at
        // INITIAL.
        QVERIFY(station->isVisible()); // image is expanded at INITIAL

        f.setInputs(AnalysisMode::Fauna, true);
        // Switching mode swaps the species body: the current mode's body is shown and the other
        // one is hidden.
        QCOMPARE(f.panel->section(K::Species)->content(), fauna.data());
        QVERIFY(fauna->isVisible());
        QVERIFY(!flora->isVisible());
        f.setInputs(AnalysisMode::Flora, true);
        QCOMPARE(f.panel->section(K::Species)->content(), flora.data());
        QVERIFY(fauna); // set aside for the next switch, not deleted
        QVERIFY(!fauna->isVisible());
        f.setInputs(AnalysisMode::Fauna, true);
        QCOMPARE(f.panel->section(K::Species)->content(), fauna.data());

        // Replacing a body deletes the old one.
        f.panel->setSectionContent(K::Species, AnalysisMode::Fauna, new QLabel);
        // The QPointer turns null when the QLabel is deleted, so this shows the old body is gone.
        QVERIFY(!fauna);
        QVERIFY(f.panel->section(K::Species)->content() != nullptr);
    }

    // Each mode has a singular, a plural and an empty caption; the row strings are the expected
    // texts, as written.
    void footerCaptionInFrench_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("caption");
        const int c = int(AnalysisMode::Categories);
        const int fa = int(AnalysisMode::Fauna);
        const int fl = int(AnalysisMode::Flora);
        QTest::newRow("one cell") << c << 1 << "1 cellule catégorisée";
        QTest::newRow("cells") << c << 12 << "12 cellules catégorisées";
        QTest::newRow("no cell") << c << 0 << "Pas de données de catégorie";
        QTest::newRow("one fauna") << fa << 1 << "1 spécimen de faune identifié";
        QTest::newRow("fauna") << fa << 2 << "2 spécimens de faune identifiées";
        QTest::newRow("no fauna") << fa << 0 << "Pas de données de faune";
        QTest::newRow("one flora") << fl << 1 << "1 spécimen de flore mesuré";
        QTest::newRow("flora") << fl << 3 << "3 spécimens de flore mesurés";
        QTest::newRow("no flora") << fl << 0 << "Pas de données de flore";
    }
    void footerCaptionInFrench()
    {
        QFETCH(int, mode);
        QFETCH(int, count);
        QFETCH(QString, caption);
        PanelFixture f;
        // Counts of the other kinds must not leak into the caption.
        const auto m = AnalysisMode(mode);
        // The other modes' counts are set to 7, 5 and 4, so a caption that read the wrong count
        // would show it.
        f.setInputs(m, true, true, true, m == AnalysisMode::Categories ? count : 7,
                    m == AnalysisMode::Fauna ? count : 5, m == AnalysisMode::Flora ? count : 4);
        QCOMPARE(f.panel->footer()->caption(), caption);
    }

    void footerFollowsLanguage()
    {
        PanelFixture f;
        f.window.show();
        f.setInputs(AnalysisMode::Categories, true, true, true, 2);
        QCOMPARE(f.panel->footer()->caption(), QStringLiteral("2 cellules catégorisées"));
        QCOMPARE(f.panel->footer()->saveButton()->text(), QStringLiteral("Enregistrer"));
        QVERIFY(f.messages.load(QStringLiteral("en")));
        // The caption is waited for after the reload; the button texts and the empty caption then
        // follow at once.
        QTRY_COMPARE(f.panel->footer()->caption(), QStringLiteral("2 cells categorized"));
        QCOMPARE(f.panel->footer()->saveButton()->text(), QStringLiteral("Save"));
        QCOMPARE(f.panel->footer()->loadButton()->text(), QStringLiteral("Load"));
        f.setInputs(AnalysisMode::Categories, true, true, true, 0);
        QCOMPARE(f.panel->footer()->caption(), QStringLiteral("No categories data yet"));
    }

    void saveRefusedShowsReason()
    {
        PanelFixture f;
        f.window.show();
        QSignalSpy save(f.panel, &WorkflowSidePanel::saveRequested);
        QSignalSpy load(f.panel, &WorkflowSidePanel::loadRequested);
        ActionButton *saveButton = f.panel->footer()->saveButton();
        ActionButton *loadButton = f.panel->footer()->loadButton();
        // Refusing save disables the button and keeps the reason; a click on the disabled button
        // emits nothing.
        f.panel->setCanSave(false, QStringLiteral("Raison"));
        QVERIFY(!saveButton->isEnabled());
        QCOMPARE(f.panel->footer()->saveBlockedReason(), QStringLiteral("Raison"));
        QTest::mouseClick(saveButton, Qt::LeftButton, {}, saveButton->rect().center());
        QCOMPARE(save.size(), 0);
        // Allowing save with no reason clears the stored one; then one click on each button gives
        // one saveRequested and one loadRequested.
        f.panel->setCanSave(true);
        QVERIFY(f.panel->footer()->saveBlockedReason().isEmpty());
        QTest::mouseClick(saveButton, Qt::LeftButton, {}, saveButton->rect().center());
        QTest::mouseClick(loadButton, Qt::LeftButton, {}, loadButton->rect().center());
        QCOMPARE(save.size(), 1);
        QCOMPARE(load.size(), 1);
    }

    void stepperFollowsStep()
    {
        PanelFixture f;
        WorkflowStepper *stepper = f.panel->header()->stepper();
        // The starting mode has six stepper labels, with the first one active.
        QCOMPARE(stepper->stepper()->labels().size(), 6);
        QCOMPARE(stepper->stepper()->labels().first(), QStringLiteral("Charger l'image"));
        QCOMPARE(stepper->stepper()->activeIndex(), 0);

        // Fauna with an image: four labels, index 1 active, and an outlined info notice holding a
        // tip.
        f.setInputs(AnalysisMode::Fauna, true);
        QCOMPARE(stepper->stepper()->labels().size(), 4);
        QCOMPARE(stepper->stepper()->activeIndex(), 1);
        QCOMPARE(toString(stepper->notice()->severity()), QStringLiteral("info"));
        QVERIFY(stepper->notice()->detail().startsWith(QStringLiteral("💡 Astuce : Choisissez")));
        QCOMPARE(stepper->notice()->variant(), Notice::Variant::Outlined);

        // Four categorised cells reach ANALYSIS_COMPLETE, index 5 is the last of six, and the
        // notice turns to success with no detail.
        f.setInputs(AnalysisMode::Categories, true, true, true, 4);
        QCOMPARE(f.step(), QStringLiteral("ANALYSIS_COMPLETE"));
        QCOMPARE(stepper->stepper()->activeIndex(), 5);
        QCOMPARE(toString(stepper->notice()->severity()), QStringLiteral("success"));
        QVERIFY(stepper->notice()->detail().isEmpty());
        QVERIFY(stepper->stepper()->labelsEmphasised());
    }

    void stepNotInModeMarksNoStep()
    {
        PanelFixture f;
        // Without an image no rule moves the step, so a step foreign to the mode stays.
        f.workflow.setWorkflowStep(WorkflowStep::SpeciesSelected);
        WorkflowStepper *stepper = f.panel->header()->stepper();
        // A step that is not in the mode's list gives index -1, no emphasis, and a generic notice
        // text.
        QCOMPARE(stepper->stepper()->activeIndex(), -1);
        QVERIFY(!stepper->stepper()->labelsEmphasised());
        QCOMPARE(stepper->notice()->text(), QStringLiteral("Continuez avec votre analyse"));
    }

    void collapsedBadgeTooltip_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("confirmGrid");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("flora image loaded")
            << int(AnalysisMode::Flora) << false << false
            << QStringLiteral("Définir l'échelle (Click to expand)");
        QTest::newRow("categories area locked")
            << int(AnalysisMode::Categories) << true << false
            << QStringLiteral("Configurer la grille (Click to expand)");
        QTest::newRow("categorising") << int(AnalysisMode::Categories) << true << true
                                      << QStringLiteral("Catégories (Cliquez pour développer)");
    }
    void collapsedBadgeTooltip()
    {
        QFETCH(int, mode);
        QFETCH(bool, locked);
        QFETCH(bool, confirmGrid);
        QFETCH(QString, tooltip);
        PanelFixture f(800);
        // locked is passed as both hasSelection and isLocked, so the locked rows reach
        // AREA_LOCKED.
        f.setInputs(AnalysisMode(mode), true, locked, locked);
        // Confirming the grid on the holder moves a locked categories run on to GRID_CONFIGURED.
        if (confirmGrid)
            f.workflow.confirmGridSettings();
        QCOMPARE(f.panel->collapsedStrip()->stepBadge()->toolTip(), tooltip);
    }

    void collapsedBadgeTooltipAtStartAndInEnglish()
    {
        PanelFixture f(800);
        f.window.show();
        // 800 px starts collapsed, so the badge is visible.
        StepBadge *badge = f.panel->collapsedStrip()->stepBadge();
        QCOMPARE(badge->toolTip(), QStringLiteral("Charger l'image (Click to expand)"));
        QVERIFY(f.messages.load(QStringLiteral("en")));
        QTRY_COMPARE(badge->toolTip(), QStringLiteral("Upload Image (Click to expand)"));
    }

    void badgeLook_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<QColor>("color");
        using S = WorkflowStep;
        const int c = int(AnalysisMode::Categories);
        const int fa = int(AnalysisMode::Fauna);
        const int fl = int(AnalysisMode::Flora);
        // INITIAL and a step foreign to the mode both show photo_camera, but in different colours:
        // textDisabled for INITIAL and textPrimary for the foreign step.
        QTest::newRow("initial") << fa << int(S::Initial) << "photo_camera" << Theme::textDisabled;
        QTest::newRow("cat image") << c << int(S::ImageLoaded) << "lock_outline" << Theme::primary;
        QTest::newRow("cat selected") << c << int(S::AreaSelected) << "grid_on" << Theme::primary;
        QTest::newRow("cat locked") << c << int(S::AreaLocked) << "grid_on" << Theme::primary;
        QTest::newRow("cat grid") << c << int(S::GridConfigured) << "category" << Theme::primary;
        QTest::newRow("cat complete")
            << c << int(S::AnalysisComplete) << "category" << Theme::primary;
        QTest::newRow("fauna image") << fa << int(S::ImageLoaded) << "gps_fixed" << Theme::primary;
        QTest::newRow("fauna species")
            << fa << int(S::SpeciesSelected) << "gps_fixed" << Theme::primary;
        // Fauna and flora completion use check_circle in success colour, while categories
        // completion keeps category in primary.
        QTest::newRow("fauna complete")
            << fa << int(S::AnalysisComplete) << "check_circle" << Theme::success;
        QTest::newRow("flora image") << fl << int(S::ImageLoaded) << "straighten" << Theme::primary;
        QTest::newRow("flora scale")
            << fl << int(S::ScaleCalibrated) << "highlight_alt" << Theme::primary;
        QTest::newRow("flora species")
            << fl << int(S::FloraSpeciesSelected) << "highlight_alt" << Theme::primary;
        QTest::newRow("flora complete")
            << fl << int(S::AnalysisComplete) << "check_circle" << Theme::success;
        QTest::newRow("foreign step")
            << fl << int(S::AreaLocked) << "photo_camera" << Theme::textPrimary;
    }
    void badgeLook()
    {
        QFETCH(int, mode);
        QFETCH(int, step);
        QFETCH(QString, glyph);
        QFETCH(QColor, color);
        // lookFor is called as a static on step and mode alone, so no panel is needed for these
        // rows.
        const StepBadge::Look look = StepBadge::lookFor(WorkflowStep(step), AnalysisMode(mode));
        QCOMPARE(look.glyph, glyph);
        QCOMPARE(look.color, color);
    }

    void categoryPaletteShownWhileCategorising()
    {
        PanelFixture f(800);
        f.window.show();
        QPointer<QLabel> palette = new QLabel(QStringLiteral("palette"));
        // At INITIAL in a collapsed panel the palette stays hidden; it shows once the grid is
        // confirmed in categories mode, below the badge.
        f.panel->setCategoryPalette(palette);
        QVERIFY(!palette->isVisible());
        f.setInputs(AnalysisMode::Categories, true, true, true);
        f.workflow.confirmGridSettings();
        QVERIFY(palette->isVisible());
        QVERIFY(palette->y() > f.panel->collapsedStrip()->stepBadge()->geometry().bottom());
        // Switching to fauna hides it again.
        f.setInputs(AnalysisMode::Fauna, true, true, true);
        QVERIFY(!palette->isVisible());
    }

    void headerShowsTitleVersionAndLanguageMenu()
    {
        PanelFixture f;
        auto *menu = new QLabel(QStringLiteral("menu"));
        // The menu is set before the window is shown, so its visibility and position come from the
        // first layout.
        f.panel->setLanguageMenu(menu);
        f.window.show();
        PanelHeader *header = f.panel->header();
        QCOMPARE(header->title()->text(), QStringLiteral("DUVUVED"));
        QVERIFY(!header->title()->toolTip().isEmpty());
        QVERIFY(menu->isVisible());
        // QRect::right is inclusive, so the menu starts one pixel past it plus an 8 px gap.
        QCOMPARE(menu->x(), header->title()->geometry().right() + 1 + 8);
        QCOMPARE(header->versionChip()->text(), QStringLiteral("v2.3.2"));
        // The version keeps 40 px clear of the panel's right edge, out of the collapse button's
        // way.
        const int chipRight =
            header->versionChip()->mapTo(f.panel, QPoint(header->versionChip()->width(), 0)).x();
        // 420 - 40 = 380 in panel coordinates.
        QCOMPARE(chipRight, 420 - 40);
        // The collapsed strip carries its own version chip.
        QVERIFY(f.panel->collapsedStrip()->versionChip() != nullptr);
    }
};

// Registers the class with the test runner; the moc include is needed for the Q_OBJECT class in
// this .cpp.
DUVUVED_TEST(SidePanelTest)
#include "tst_SidePanel.moc"
