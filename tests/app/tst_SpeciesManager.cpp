/*
 * Drives the species manager window through Qt Test, covering its group editor tab and its species
 * editor tab. Each test clicks or types into the widgets, then checks the provider's stored groups
 * and species, the toast text and severity, and what the widgets show. Every test builds its own
 * fixture, so no change carries over from one test to the next. Slots ending in _data feed rows
 * that the matching test reads with QFETCH.
 */
#include "TestRegistry.h"

#include "../species/SpeciesTestFixture.h"

#include "app/manage/ColorButton.h"
#include "app/manage/GroupEditor.h"
#include "app/manage/SpeciesEditor.h"
#include "app/manage/SpeciesManager.h"
#include "base/ToastProvider.h"
#include "base/io/FileAccess.h"
#include "base/io/FileDialogsScripted.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Notice.h"
#include "base/widgets/SelectField.h"
#include "specimens/SpecimenProvider.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include "CompareByText.h"

using namespace duvuved;
using namespace duvuved::test;

namespace {

// The fauna manager of an English catalog, with a store of specimens and notifications.
struct SpeciesManagerFixture : SpeciesFixture
{
    // Members are built in declaration order, so the specimen store, toasts and file access all
    // exist before the constructor body builds the manager. The manager is declared last, so it is
    // destroyed first, before the objects it was given.
    SpecimenProvider specimens{provider};
    ToastProvider toasts;
    FileDialogsScripted dialogs;
    // Built from dialogs, which is declared just above, so it is already constructed when passed
    // here.
    FileAccess files{dialogs};
    std::unique_ptr<SpeciesManager> manager;

    // The language is switched to "en" before the manager exists, so the manager is built against
    // English texts. It is sized and shown so that tab rectangles, scroll ranges and visibility
    // checks have real geometry.
    explicit SpeciesManagerFixture(SpeciesType mode = SpeciesType::Fauna)
    {
        switchTo(QStringLiteral("en"));
        manager =
            std::make_unique<SpeciesManager>(messages, provider, specimens, toasts, files, mode);
        manager->resize(800, 700);
        manager->show();
        QApplication::setActiveWindow(manager.get());
    }

    // These return references through the manager's pointers, so they assume both editors exist
    // once the manager is built.
    GroupEditor &groups() { return *manager->groupEditor(); }
    SpeciesEditor &species() { return *manager->speciesEditor(); }
    // QTest clicks at the widget's centre when no position is given.
    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // Sets both the id and the displayed name, so a test can make a specimen match a species by
    // either one alone.
    void addSpecimen(const QString &speciesId, const QString &name,
                     SpecimenType type = SpecimenType::Fauna)
    {
        Specimen specimen;
        specimen.type = type;
        specimen.speciesId = speciesId;
        specimen.speciesName = name;
        specimen.coordinates = QList<QPointF>{{10, 10}};
        specimens.addSpecimen(specimen);
    }
};

} // namespace

class SpeciesManagerTest : public QObject
{
    Q_OBJECT
private slots:
    // A new group takes the number of listed groups + 1 as its order, so it comes last while
    // the six built-in groups are listed, and after "Others" (which keeps 6) once one is gone.
    void newGroupOrder_data()
    {
        QTest::addColumn<bool>("deleteOne");
        QTest::addColumn<int>("sortOrder");
        QTest::newRow("six listed") << false << 7;
        QTest::newRow("one deleted") << true << 6;
    }
    void newGroupOrder()
    {
        QFETCH(bool, deleteOne);
        QFETCH(int, sortOrder);
        SpeciesManagerFixture f;
        if (deleteOne)
            f.provider.removeDefaultGroup(kSponges);
        // Counts every shown signal, to prove that adding a group raises no toast.
        QSignalSpy toasts(&f.toasts, &ToastProvider::shown);
        f.click(f.groups().addButton());
        QVERIFY(f.groups().isAddFormOpen());
        // The save button stays disabled while the name is empty.
        QVERIFY(!f.groups().formSave()->isEnabled());
        // The surrounding spaces are trimmed on save, as the "Tunicates" check below expects.
        QTest::keyClicks(f.groups().formName(), QStringLiteral("  Tunicates "));
        QTest::keyClicks(f.groups().formDescription(), QStringLiteral("Sea squirts"));
        f.click(f.groups().formSave());

        const QList<SpeciesGroup> listed = f.provider.getFaunaGroups();
        QCOMPARE(listed.last().name, QStringLiteral("Tunicates"));
        QCOMPARE(listed.last().sortOrder, sortOrder);
        QCOMPARE(listed.last().description, QStringLiteral("Sea squirts"));
        // No colour was picked, so the group gets the grey default.
        QCOMPARE(listed.last().color, QStringLiteral("#808080"));
        // In the "one deleted" row, the new group and "Others" both hold order 6, yet "Others"
        // still lists before it.
        QCOMPARE(listed.at(listed.size() - 2).id, kFaunaOthers);
        QVERIFY(!f.groups().isAddFormOpen());
        QCOMPARE(toasts.count(), 0); // adding tells nothing
        QCOMPARE(f.groups().title()->text(),
                 QStringLiteral("Fauna Groups (%1)").arg(listed.size()));
        QCOMPARE(f.groups().rows().size(), listed.size());
    }

    // A group with species, built in or custom, cannot be deleted; once empty it can.
    void deleteGroupRefusedWhileItHasSpecies()
    {
        SpeciesManagerFixture f;
        // A custom group with no description and order 7, holding one custom species.
        const QString groupId = f.provider.addCustomGroup(SpeciesGroup::makeCustom(
            QStringLiteral("fauna"), QStringLiteral("Mine"), {}, QStringLiteral("#123456"), 7));
        const QString speciesId =
            f.provider.addCustomSpecies(Species::makeCustom(QStringLiteral("Mine one"), groupId));
        f.click(f.groups().row(groupId)->deleteButton());
        QCOMPARE(f.toasts.message(), QStringLiteral("Cannot delete group that contains species. "
                                                    "Remove all species first."));
        QCOMPARE(f.toasts.severity(), Severity::Error);
        QVERIFY(f.provider.getGroupById(groupId));
        // A built-in group that holds built-in species is refused in the same way.
        f.click(f.groups().row(kMollusks)->deleteButton());
        QVERIFY(f.provider.getGroupById(kMollusks));

        // Called directly rather than through a row, to leave the custom group empty.
        f.species().handleDeleteSpecies(speciesId);
        f.click(f.groups().row(groupId)->deleteButton());
        QVERIFY(!f.provider.getGroupById(groupId));
        QCOMPARE(f.toasts.message(), QStringLiteral("Group deleted successfully"));
        f.click(f.groups().row(kFaunaOthers)->deleteButton()); // built in, without species
        QVERIFY(!f.provider.getGroupById(kFaunaOthers));
        // The deletion of the built-in group survives a language switch; the French catalog does
        // not bring it back.
        f.switchTo(QStringLiteral("fr"));
        QVERIFY(!f.provider.getGroupById(kFaunaOthers));
    }

    // Editing the English "Others" group, which has no description, starts with an empty
    // description and saves with a notification.
    void editBuiltInGroup()
    {
        SpeciesManagerFixture f;
        f.click(f.groups().row(kFaunaOthers)->editButton());
        GroupRow *row = f.groups().row(kFaunaOthers);
        QCOMPARE(f.groups().editingGroupId(), kFaunaOthers);
        QCOMPARE(row->descriptionField()->text(), QString());
        row->nameField()->selectAll();
        // Select-all followed by typing replaces the name with two spaces, and a whitespace-only
        // name disables confirm.
        QTest::keyClicks(row->nameField(), QStringLiteral("  "));
        QVERIFY(!row->confirmButton()->isEnabled());
        // The field now holds "  Misc ", which is saved trimmed as "Misc".
        QTest::keyClicks(row->nameField(), QStringLiteral("Misc "));
        f.click(row->confirmButton());
        QCOMPARE(f.provider.getGroupById(kFaunaOthers)->name, QStringLiteral("Misc"));
        QCOMPARE(f.toasts.message(), QStringLiteral("Group updated successfully"));
        // No group is being edited once the save completes.
        QVERIFY(!f.groups().editingGroupId());
    }

    // A species is refused deletion while any specimen of the analysis carries its id or its
    // displayed name, in any group and of either kind.
    void deleteSpeciesRefusals_data()
    {
        QTest::addColumn<QString>("specimenId");
        QTest::addColumn<QString>("specimenName");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        const QString refused = QStringLiteral(
            "Cannot delete species \"Others\": it is currently used by 1 specimen(s)");
        // An empty id makes the test use the Mollusks "Others" id with the name "Renamed long
        // ago", so only the id matches.
        QTest::newRow("by id") << ""
                               << "" << int(SpecimenType::Fauna) << refused;
        // The id is the Sponges "Others" species, but the name "Others" alone is enough to block
        // the Mollusks one.
        QTest::newRow("by name in another group")
            << builtInSpeciesId(kSponges, QStringLiteral("Others")) << "Others"
            << int(SpecimenType::Fauna) << refused;
        // A flora specimen blocks a fauna species by name as well.
        QTest::newRow("by a flora specimen's name")
            << "x"
            << "Others" << int(SpecimenType::Flora) << refused;
        // Neither the id nor the name matches, so the deletion goes ahead.
        QTest::newRow("unused") << "y"
                                << "Something" << int(SpecimenType::Fauna)
                                << "Species deleted successfully";
    }
    void deleteSpeciesRefusals()
    {
        QFETCH(QString, specimenId);
        QFETCH(QString, specimenName);
        QFETCH(int, kind);
        QFETCH(QString, message);
        SpeciesManagerFixture f;
        const QString others = builtInSpeciesId(kMollusks, QStringLiteral("Others"));
        // Guards against the lookup finding no such built-in species.
        QVERIFY(!others.isEmpty());
        f.addSpecimen(specimenId.isEmpty() ? others : specimenId,
                      specimenId.isEmpty() ? QStringLiteral("Renamed long ago") : specimenName,
                      SpecimenType(kind));
        // Tab 1 is the species tab; filtering to Mollusks puts the row of "Others" in the list.
        f.manager->setCurrentTab(1);
        f.species().setFilter(kMollusks);
        f.click(f.species().row(others)->deleteButton());
        QCOMPARE(f.toasts.message(), message);
        // The species is still stored exactly when the deletion was refused.
        QCOMPARE(f.provider.getSpeciesById(others).has_value(),
                 message != "Species deleted successfully");
    }

    void deleteUnknownSpecies()
    {
        SpeciesManagerFixture f;
        f.species().handleDeleteSpecies(QStringLiteral("nope"));
        QCOMPARE(f.toasts.message(), QStringLiteral("Species not found"));
        QCOMPARE(f.toasts.severity(), Severity::Error);
    }

    // The filter narrows the list and preselects the group of a new species.
    void filterAndAddSpecies()
    {
        SpeciesManagerFixture f;
        f.click(f.manager->tabBar());
        f.manager->setCurrentTab(1);
        f.click(f.species().addButton());
        // With no filter set, a new species defaults to the first fauna group, both in the form
        // data and in the combo box.
        QCOMPARE(f.species().speciesForm().groupId, f.provider.getFaunaGroups().first().id);
        QCOMPARE(f.species().formGroup()->currentData().toString(),
                 *f.provider.getFaunaGroups().first().id);

        // The index is set and chosen is then emitted by hand, which together stand in for a
        // user's pick.
        f.species().filterField()->comboBox()->setCurrentIndex(
            f.species().filterField()->comboBox()->findData(kFaunaOthers));
        Q_EMIT f.species().filterField()->chosen(kFaunaOthers);
        QCOMPARE(f.species().filter(), kFaunaOthers);
        // The fauna "Others" group starts with no species, so the list is empty and the empty
        // notice shows.
        QVERIFY(f.species().rows().isEmpty());
        QVERIFY(f.species().emptyNotice()->isVisibleTo(f.manager.get()));
        QCOMPARE(f.species().title()->text(), QStringLiteral("Fauna Species (0)"));
        f.click(f.species().addButton());
        QCOMPARE(f.species().speciesForm().groupId, kFaunaOthers);
        // Typed with spaces around it; it is stored as "Sea hare".
        QTest::keyClicks(f.species().formName(), QStringLiteral(" Sea hare "));
        f.click(f.species().formSave());
        QCOMPARE(f.species().rows().size(), 1);
        QCOMPARE(f.provider.getSpeciesByGroupId(kFaunaOthers).first().name,
                 QStringLiteral("Sea hare"));
        QCOMPARE(f.species().title()->text(), QStringLiteral("Fauna Species (1)"));

        // A tab change closes the forms but keeps the filter.
        f.click(f.species().addButton());
        f.manager->setCurrentTab(0);
        QVERIFY(!f.species().isAddFormOpen());
        QCOMPARE(f.species().filter(), kFaunaOthers);
    }

    // Moving a custom species through its edit row shows it in the other group at once.
    void moveSpeciesToAnotherGroup()
    {
        SpeciesManagerFixture f;
        const QString id =
            f.provider.addCustomSpecies(Species::makeCustom(QStringLiteral("Sea hare"), kSponges));
        f.manager->setCurrentTab(1);
        f.species().setFilter(kSponges);
        f.click(f.species().row(id)->editButton());
        SpeciesRow *row = f.species().row(id);
        QComboBox *group = row->groupSelector();
        group->setCurrentIndex(group->findData(kMollusks));
        // QComboBox emits activated only on user interaction, so setting the index alone would not
        // reach the row.
        Q_EMIT group->activated(group->currentIndex());
        f.click(row->confirmButton());
        QCOMPARE(f.provider.getSpeciesById(id)->groupId, kMollusks);
        // The species leaves the Sponges list at once and appears under the Mollusks filter.
        QVERIFY(!f.species().row(id));
        f.species().setFilter(kMollusks);
        QVERIFY(f.species().row(id));
        QCOMPARE(f.toasts.message(), QStringLiteral("Species updated successfully"));
    }

    // A tab opens at its top, whatever the other tab was scrolled to: its add button and filter
    // are in view.
    void tabsOpenAtTheirTop()
    {
        SpeciesManagerFixture f;
        QScrollBar *bar = f.manager->content()->verticalScrollBar();
        f.manager->setCurrentTab(1);
        // Waits until layout gives the species tab a scroll range, so scrolling to the bottom
        // really moves.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        // Clicks the middle of the first tab, so the switch goes through the tab bar as a user's
        // click would.
        QTest::mouseClick(f.manager->tabBar(), Qt::LeftButton, {},
                          f.manager->tabBar()->tabRect(0).center());
        QCOMPARE(f.manager->currentTab(), 0);
        QCOMPARE(bar->value(), 0);
        // The groups tab scrolls over its own height only, not the species list's.
        QTRY_VERIFY(f.manager->content()->widget()->height() <
                    f.manager->speciesEditor()->sizeHint().height());
        bar->setValue(bar->maximum());
        QTest::mouseClick(f.manager->tabBar(), Qt::LeftButton, {},
                          f.manager->tabBar()->tabRect(1).center());
        // Switching back to the species tab also starts at the top.
        QCOMPARE(bar->value(), 0);
    }

    void noGroupsMessages()
    {
        // A flora manager, whose catalog is emptied below.
        SpeciesManagerFixture f(SpeciesType::Flora);
        // Each group is first emptied of its built-in species and then removed, which leaves no
        // flora groups at all.
        for (const SpeciesGroup &group : f.provider.getFloraGroups()) {
            for (const Species &species : f.provider.getSpeciesByGroupId(*group.id))
                f.provider.removeDefaultSpecies(*species.id);
            f.provider.removeDefaultGroup(*group.id);
        }
        QCOMPARE(f.groups().emptyNotice()->text(),
                 QStringLiteral("No flora groups available. Add a group to get started."));
        QVERIFY(f.groups().emptyNotice()->isVisibleTo(f.manager.get()));
        f.manager->setCurrentTab(1);
        // With no groups, the species tab shows the no-groups notice instead of the empty-list
        // notice, and adding is disabled.
        QVERIFY(f.species().noGroupsNotice()->isVisibleTo(f.manager.get()));
        QVERIFY(!f.species().emptyNotice()->isVisibleTo(f.manager.get()));
        QVERIFY(!f.species().addButton()->isEnabled());
    }
};

// Registers the class with the test runner; the moc include is needed because a Q_OBJECT class is
// defined in this .cpp file.
DUVUVED_TEST(SpeciesManagerTest)
#include "tst_SpeciesManager.moc"
