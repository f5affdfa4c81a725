/*
 * Checks the flora species-and-tools section and the flora specimen list while both sit in one
 * shown window over a real specimen store. Each test builds its own fixture. The fixture loads
 * English messages, chains the language, species and specimen providers, and then lays out both
 * sections. Helpers change the store as a user or the canvas would: they pick a group and then a
 * species through the combo boxes, calibrate from two points, or add flora specimens directly. The
 * tests then read what each widget shows and what the store holds. The order of helper calls
 * matters, because the drawing tools appear only once calibration is complete and a species is
 * chosen.
 */
#include "TestRegistry.h"

#include "app/sections/DrawingInstructions.h"
#include "app/sections/DrawingToolButton.h"
#include "app/sections/DrawingToolSelector.h"
#include "app/sections/SpeciesSection.h"
#include "app/sections/SpecimenChipRow.h"
#include "app/sections/SpecimenEntry.h"
#include "app/sections/SpecimensSection.h"
#include "base/LanguageProvider.h"
#include "base/Messages.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Chip.h"
#include "base/widgets/Notice.h"
#include "base/widgets/SelectField.h"
#include "species/BuiltInSpeciesCatalog.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"
#include "specimens/geometry/ShapeBuilders.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "CompareByText.h"

using namespace duvuved;

namespace {

// Members are built in declaration order, so messages come before the language provider, which
// comes before the species and specimen providers. The window is declared after the store, so it
// and the sections it owns are destroyed before the store they read from.
struct FloraSectionsFixture
{
    Messages messages;
    // The comma operator loads the English catalog into messages before the provider is built from
    // it, and it throws away the result of the load.
    LanguageProvider language{(messages.load(QStringLiteral("en")), messages)};
    SpeciesProvider species{language};
    SpecimenProvider store{species};
    QWidget window;
    SpeciesSection *chooser = nullptr;
    SpecimensSection *list = nullptr;

    FloraSectionsFixture()
    {
        // The store is put into flora mode before either section is constructed.
        store.setAnalysisMode(AnalysisMode::Flora);
        chooser = new SpeciesSection(SpecimenType::Flora, messages, species, store);
        list = new SpecimensSection(SpecimenType::Flora, messages, species, store);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(chooser);
        layout->addWidget(list);
        layout->addStretch(1);
        window.resize(420, 1400);
        window.show();
    }
    // isVisibleTo checks only the hidden state of the widget and its ancestors up to the window,
    // so a widget that is scrolled or clipped out of view still counts as shown.
    bool shown(const QWidget *widget) const { return widget->isVisibleTo(&window); }

    // The activated signal is emitted by hand because setCurrentIndex only reports
    // currentIndexChanged, and activated is the signal that stands for a user's choice. A failed
    // QVERIFY here leaves only this helper, not the calling test.
    static void choose(SelectField *field, const QString &id)
    {
        QComboBox *combo = field->comboBox();
        const int index = combo->findData(id);
        QVERIFY(index >= 0);
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
    // The first two flora groups of the catalog, and the first species of each.
    QList<SpeciesGroup> floraGroups() const { return species.getFloraGroups(); }
    // This helper requires the group to have at least one species, and the first one must carry an
    // id.
    QString firstSpeciesOf(const SpeciesGroup &group) const
    {
        return *species.getSpeciesByGroupId(*group.id).first().id;
    }
    // The group is chosen before the species, because choosing a group clears any species already
    // chosen, as anotherGroupClearsTheSpecies shows.
    void chooseFirst(int groupIndex = 0)
    {
        const SpeciesGroup group = floraGroups().at(groupIndex);
        choose(chooser->groupField(), *group.id);
        choose(chooser->speciesField(), firstSpeciesOf(group));
    }
    void calibrate()
    {
        store.addScalePoint({0, 0});
        store.addScalePoint({632.4, 0});
        store.completeScaleCalibration();
    }
    // The area is given directly rather than taken from the circle, and the list shows it in cm².
    // For example, 0.4 appears as 40.0 mm². No species id is set, yet the two Ulva specimens still
    // share one list entry. The helper returns the id that addSpecimen gives back.
    QString addFlora(const QString &speciesName, double area)
    {
        Specimen specimen;
        specimen.type = SpecimenType::Flora;
        specimen.speciesName = speciesName;
        specimen.group = QStringLiteral("Algae");
        specimen.groupId = QStringLiteral("algae");
        specimen.groupColor = QStringLiteral("#00ff00");
        specimen.coordinates = createCircleShape({100, 100}, 10);
        specimen.area = area;
        return store.addSpecimen(specimen);
    }
};

} // namespace

// The flora species and tools section and the flora specimen list over a real store.
class FloraSectionsTest : public QObject
{
    Q_OBJECT
private slots:
    // A species chosen before calibration is stored, but only the calibration notice shows and the
    // heading stays incomplete. Calibrating hides that notice and shows the tools, the
    // instructions and a ready notice naming the species, and the heading is then marked complete.
    void calibrationComesFirst()
    {
        FloraSectionsFixture f;
        f.chooseFirst();
        QVERIFY(f.store.currentSpecimen().has_value());
        QVERIFY(f.shown(f.chooser->calibrationNotice()));
        QVERIFY(!f.shown(f.chooser->chooseNotice()));
        QVERIFY(!f.shown(f.chooser->toolSelector()));
        QVERIFY(!f.shown(f.chooser->readyNotice()));
        QVERIFY(!f.chooser->heading().completed);
        f.calibrate();
        QVERIFY(!f.shown(f.chooser->calibrationNotice()));
        QVERIFY(f.shown(f.chooser->toolSelector()));
        QVERIFY(f.shown(f.chooser->instructionsBox()));
        // The box tells how to open an outline and how to choose a part of a freehand one.
        const QString instructions = f.chooser->instructionsBox()->findChild<QLabel *>()->text();
        QVERIFY2(instructions.contains(QStringLiteral("Ctrl")) &&
                     instructions.contains(QStringLiteral("Alt")),
                 qPrintable(instructions));
        QVERIFY(f.chooser->readyNotice()->text().contains(f.store.currentSpecimen()->speciesName));
        QVERIFY(f.chooser->heading().completed);
    }

    // After calibration but before any group is chosen, the species field stays hidden. Switching
    // to a second group clears the store's species, which hides the tools again and brings back
    // the choose notice.
    void anotherGroupClearsTheSpecies()
    {
        FloraSectionsFixture f;
        f.calibrate();
        QVERIFY(f.shown(f.chooser->chooseNotice()));
        QVERIFY(!f.shown(f.chooser->speciesField()));
        f.chooseFirst(0);
        QVERIFY(f.shown(f.chooser->toolSelector()));
        FloraSectionsFixture::choose(f.chooser->groupField(), *f.floraGroups().at(1).id);
        QVERIFY(!f.store.selectedSpeciesId().has_value());
        QVERIFY(f.shown(f.chooser->speciesField()));
        QVERIFY(f.shown(f.chooser->chooseNotice()));
        QVERIFY(!f.shown(f.chooser->toolSelector()));
    }

    void toolButtons()
    {
        FloraSectionsFixture f;
        DrawingToolSelector *tools = f.chooser->toolSelector();
        // Without a flora species the buttons are disabled; the store's tool is the one shown.
        QVERIFY(!tools->speciesNotice()->isHidden());
        for (DrawingTool tool : {DrawingTool::Freehand, DrawingTool::Polygon, DrawingTool::Circle,
                                 DrawingTool::Rectangle})
            QVERIFY(!tools->button(tool)->isEnabled());
        // The checked tool carries a check-mark suffix in its text. Freehand is the store's tool
        // before any click.
        QCOMPARE(tools->button(DrawingTool::Freehand)->text(), QStringLiteral("Freehand ✓"));
        QVERIFY(tools->button(DrawingTool::Freehand)->isChecked());

        f.calibrate();
        f.chooseFirst();
        QVERIFY(tools->button(DrawingTool::Polygon)->isEnabled());
        QVERIFY(tools->speciesNotice()->isHidden());
        // Clicking sets the store's tool, and the check mark and the checked state both move from
        // Freehand to Polygon.
        QTest::mouseClick(tools->button(DrawingTool::Polygon), Qt::LeftButton);
        QCOMPARE(f.store.drawingTool(), DrawingTool::Polygon);
        QCOMPARE(tools->button(DrawingTool::Polygon)->text(), QStringLiteral("Polygon ✓"));
        QCOMPARE(tools->button(DrawingTool::Freehand)->text(), QStringLiteral("Freehand"));
        QVERIFY(!tools->button(DrawingTool::Freehand)->isChecked());
        QVERIFY(tools->activeText()->text().contains(QStringLiteral("Active: Polygon")));
        QVERIFY(tools->activeText()->text().contains(QStringLiteral("ENTER/SPACE")));
        QCOMPARE(tools->button(DrawingTool::Circle)->subtitle(), QStringLiteral("Center + radius"));
        // Choosing the current tool again keeps it.
        QTest::mouseClick(tools->button(DrawingTool::Polygon), Qt::LeftButton);
        QCOMPARE(f.store.drawingTool(), DrawingTool::Polygon);
        QVERIFY(tools->button(DrawingTool::Polygon)->isChecked());
    }

    // Specimens with the same name share one entry, and Ulva is entry 0 because it was added
    // first. Its total is 0.4 + 0.7 = 1.10 cm², shown with two decimals. Each chip shows one
    // specimen in mm² (area × 100, one decimal) with its position in brackets. The total 12.3456
    // rounds to 12.35 cm².
    void entryTotalsAndChips()
    {
        FloraSectionsFixture f;
        QVERIFY(f.shown(f.list->emptyText()));
        f.addFlora(QStringLiteral("Ulva"), 0.4);
        f.addFlora(QStringLiteral("Ulva"), 0.7);
        f.addFlora(QStringLiteral("Codium"), 12.3456);
        QVERIFY(!f.shown(f.list->emptyText()));
        QCOMPARE(f.list->entries().size(), 2);
        QCOMPARE(f.list->heading().count, 3);
        const SpecimenEntry *ulva = f.list->entries().at(0);
        QCOMPARE(ulva->nameLabel()->text(), QStringLiteral("Ulva"));
        QCOMPARE(ulva->totalChip()->text(), QStringLiteral("1.10 cm²"));
        QStringList chips;
        for (const SpecimenChipRow::Item &item : ulva->chipRow()->items())
            chips.append(item.label);
        QCOMPARE(chips,
                 (QStringList{QStringLiteral("40.0 mm² (1)"), QStringLiteral("70.0 mm² (2)")}));
        QCOMPARE(f.list->entries().at(1)->totalChip()->text(), QStringLiteral("12.35 cm²"));
    }

    // The entry's delete button removes both Ulva specimens at once, taking the count from 3 to 1.
    // The chip's cross removes only Codium. Each removal is one undo step: the first undo restores
    // Codium (1), and the second restores both Ulva specimens (3).
    void deletesAreOneStepEach()
    {
        FloraSectionsFixture f;
        f.addFlora(QStringLiteral("Ulva"), 0.4);
        f.addFlora(QStringLiteral("Ulva"), 0.7);
        f.addFlora(QStringLiteral("Codium"), 2);
        QTest::mouseClick(f.list->entries().at(0)->deleteButton(), Qt::LeftButton);
        QCOMPARE(f.store.specimenCount(SpecimenType::Flora), 1);
        SpecimenChipRow *row = f.list->entries().at(0)->chipRow();
        // The click position is the centre of the first chip's cross, given in the row's own
        // coordinates.
        QTest::mouseClick(row, Qt::LeftButton, {}, row->crossRect(0).center());
        QCOMPARE(f.store.specimenCount(SpecimenType::Flora), 0);
        QVERIFY(f.shown(f.list->emptyText()));
        f.store.undo();
        QCOMPARE(f.store.specimenCount(SpecimenType::Flora), 1);
        f.store.undo();
        QCOMPARE(f.store.specimenCount(SpecimenType::Flora), 3);
    }
};

DUVUVED_TEST(FloraSectionsTest)
#include "tst_FloraSections.moc"
