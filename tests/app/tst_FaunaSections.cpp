/*
 * Checks the fauna species chooser and specimen list of the side panel over a real SpeciesProvider
 * catalog and SpecimenProvider store, then the headers that installFaunaSections wires into a
 * WorkflowSidePanel. The fixture loads French messages before building the language provider, puts
 * the store in fauna mode and stacks the chooser above the list in a shown window. Choices go
 * through the drop-downs with choose, specimens enter one by one through addFauna, and the tests
 * read back notices, heading state, grouped entries, chips and the effect of undo. The last test
 * builds its own English panel to check that section headers follow whichever body the workflow
 * step installs.
 */
#include "TestRegistry.h"

#include "app/InstallFaunaSections.h"
#include "app/sections/CurrentSpecimenBox.h"
#include "app/sections/SpeciesSection.h"
#include "app/sections/SpecimenChipRow.h"
#include "app/sections/SpecimenEntry.h"
#include "app/sections/SpecimensSection.h"
#include "app/sidepanel/SectionColumn.h"
#include "app/sidepanel/WorkflowSidePanel.h"
#include "base/LanguageProvider.h"
#include "base/Messages.h"
#include "base/WorkflowController.h"
#include "base/WorkflowProvider.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Badge.h"
#include "base/widgets/Chip.h"
#include "base/widgets/Notice.h"
#include "base/widgets/Section.h"
#include "base/widgets/SelectField.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace duvuved;

namespace {

// Fauna group ids of the catalog; the French texts checked below show them as Mollusques and
// Éponges.
const QString kMollusks = QStringLiteral("ac320adb-687d-4a10-b154-989094f1b9bf");
const QString kSponges = QStringLiteral("80b1c2f9-79b0-4208-bdf3-f6e4d2542e4a");

struct FaunaSectionsFixture
{
    Messages messages;
    // The comma operator loads French before messages reaches the provider; members initialise in
    // declaration order, so messages must stay above language, language above species, species
    // above store.
    LanguageProvider language{(messages.load(QStringLiteral("fr")), messages)};
    SpeciesProvider species{language};
    SpecimenProvider store{species};
    QWidget window;
    SpeciesSection *chooser = nullptr;
    SpecimensSection *list = nullptr;

    FaunaSectionsFixture()
    {
        store.setAnalysisMode(AnalysisMode::Fauna);
        chooser = new SpeciesSection(SpecimenType::Fauna, messages, species, store);
        list = new SpecimensSection(SpecimenType::Fauna, messages, species, store);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(chooser);
        layout->addWidget(list);
        layout->addStretch(1);
        window.resize(420, 900);
        window.show();
    }

    // Picks an entry of a drop-down the way the user does: the choice is reported as made.
    static void choose(SelectField *field, const QString &id)
    {
        // Picks through the combo box the SelectField wraps, since the section listens to that
        // box.
        QComboBox *combo = field->comboBox();
        const int index = combo->findData(id);
        // A failing QVERIFY here returns from choose only; the test goes on and fails on its next
        // check.
        QVERIFY(index >= 0);
        combo->setCurrentIndex(index);
        // setCurrentIndex never emits activated, which Qt sends only for user choices, so it is
        // emitted by hand to reach the section's handler.
        Q_EMIT combo->activated(index);
    }

    QString addFauna(const QString &groupId, const QString &speciesId, const QString &speciesName,
                     std::optional<int> abundance = 1)
    {
        Specimen specimen;
        specimen.type = SpecimenType::Fauna;
        specimen.groupId = groupId;
        // The recorded group name, "G " plus the id, shows in the list only where the catalog does
        // not know the group, e.g. "G unknown".
        specimen.group = QStringLiteral("G ") + groupId;
        specimen.groupColor = QStringLiteral("#96CEB4");
        specimen.speciesId = speciesId;
        specimen.speciesName = speciesName;
        specimen.coordinates = QList<QPointF>{QPointF(10, 10)};
        specimen.abundance = abundance;
        // Each add sits in its own batch, closed before the new id is returned.
        store.beginBatchUpdate();
        const QString id = store.addSpecimen(specimen);
        store.endBatchUpdate();
        return id;
    }

    QStringList entryNames() const
    {
        QStringList names;
        for (const SpecimenEntry *entry : list->entries())
            names << entry->nameLabel()->text() + QLatin1Char('/') + entry->groupLabel()->text();
        return names;
    }
};

} // namespace

// The fauna sections of the side panel over a real store and catalog.
class FaunaSectionsTest : public QObject
{
    Q_OBJECT
private slots:
    void groupsAndSpeciesComeFromTheCatalog()
    {
        FaunaSectionsFixture f;
        SelectField *groups = f.chooser->groupField();
        const QList<SpeciesGroup> fauna = f.species.getFaunaGroups();
        QCOMPARE(groups->count(), fauna.size());
        for (int i = 0; i < groups->count(); ++i) {
            // Groups appear in catalog order with the catalog's id and name, each with an icon.
            QCOMPARE(groups->entryId(i), *fauna.at(i).id);
            QCOMPARE(groups->entryText(i), fauna.at(i).name);
            QVERIFY(!groups->comboBox()->itemIcon(i).isNull());
        }
        // Until a group is chosen, species field, ready notice and current box stay hidden.
        QVERIFY(f.chooser->speciesField()->isHidden());
        QVERIFY(f.chooser->readyNotice()->isHidden());
        QVERIFY(f.chooser->currentBox()->isHidden());

        FaunaSectionsFixture::choose(groups, kMollusks);
        QCOMPARE(f.store.selectedGroupId(), std::optional<QString>(kMollusks));
        SelectField *species = f.chooser->speciesField();
        QVERIFY(!species->isHidden());
        const QList<Species> mollusks = f.species.getSpeciesByGroupId(kMollusks);
        QCOMPARE(species->count(), mollusks.size());
        QCOMPARE(species->entryText(0), mollusks.at(0).name);
        QVERIFY(f.chooser->readyNotice()->isHidden());
    }

    void choosingBothShowsTheNoticeAndTheTemplate()
    {
        FaunaSectionsFixture f;
        // Only one heading change is expected over both choices, the one that completes the
        // section.
        QSignalSpy heading(f.chooser, &SectionBody::headingChanged);
        QVERIFY(!f.chooser->heading().completed);
        // An unfinished section shows a grey icon; the completed one takes no icon colour.
        QCOMPARE(f.chooser->heading().iconColor, std::optional<QColor>(Theme::textSecondary));
        FaunaSectionsFixture::choose(f.chooser->groupField(), kMollusks);
        const Species first = f.species.getSpeciesByGroupId(kMollusks).at(0);
        FaunaSectionsFixture::choose(f.chooser->speciesField(), *first.id);
        QCOMPARE(f.store.selectedSpeciesId(), first.id);
        QVERIFY(f.store.currentSpecimen().has_value());

        QVERIFY(!f.chooser->readyNotice()->isHidden());
        QCOMPARE(f.chooser->readyNotice()->text(),
                 QStringLiteral("Prêt à marquer les spécimens de faune ! Sélectionné : <b>%1</b> "
                                "du groupe <b>Mollusques</b>")
                     .arg(first.name));
        QVERIFY(!f.chooser->currentBox()->isHidden());
        QCOMPARE(f.chooser->currentBox()->groupLabel()->text(),
                 QStringLiteral("<b>Groupe :</b> Mollusques"));
        QCOMPARE(f.chooser->currentBox()->speciesLabel()->text(),
                 QStringLiteral("<b>Espèce :</b> %1").arg(first.name));
        QVERIFY(f.chooser->heading().completed);
        QCOMPARE(f.chooser->heading().iconColor, std::nullopt);
        QCOMPARE(heading.size(), 1);

        // Another group clears the species.
        FaunaSectionsFixture::choose(f.chooser->groupField(), kSponges);
        QCOMPARE(f.store.selectedSpeciesId(), std::nullopt);
        QCOMPARE(f.chooser->speciesField()->value(), std::nullopt);
        QVERIFY(f.chooser->readyNotice()->isHidden());
        QVERIFY(f.chooser->currentBox()->isHidden());
        QVERIFY(!f.chooser->heading().completed);
    }

    void listIsEmptyUntilSpecimensExist()
    {
        FaunaSectionsFixture f;
        QVERIFY(f.list->entries().isEmpty());
        QVERIFY(!f.list->emptyText()->isHidden());
        QCOMPARE(f.list->emptyText()->text(),
                 QStringLiteral("Aucun spécimen de faune identifié pour le moment. Sélectionnez "
                                "une espèce et cliquez sur les organismes dans l'image."));
        // An empty list counts 0 with no icon colour; one specimen turns the icon to the success
        // colour.
        QCOMPARE(f.list->heading().count, std::optional<int>(0));
        QCOMPARE(f.list->heading().iconColor, std::nullopt);
        f.addFauna(kMollusks, QStringLiteral("s1"), QStringLiteral("Venus"));
        QVERIFY(f.list->emptyText()->isHidden());
        QCOMPARE(f.list->heading().count, std::optional<int>(1));
        QCOMPARE(f.list->heading().iconColor, std::optional<QColor>(Theme::success));
    }

    void entriesFollowGroupAndSpeciesInFirstOrder()
    {
        FaunaSectionsFixture f;
        f.addFauna(kMollusks, QStringLiteral("s1"), QStringLiteral("Venus"));
        // "unknown" is no catalog group, so its entry keeps the recorded name.
        f.addFauna(QStringLiteral("unknown"), QStringLiteral("s2"), QStringLiteral("Doris"));
        // The same species name in another group is another entry.
        f.addFauna(kSponges, QString(), QStringLiteral("Venus"), 3);
        // A missing abundance adds nothing to the total but still makes a chip.
        f.addFauna(kMollusks, QStringLiteral("s1"), QStringLiteral("Venus"), std::nullopt);
        f.addFauna(kMollusks, QStringLiteral("s1"), QStringLiteral("Venus"), 2);
        // The catalog's group name where it knows the group, the recorded one otherwise.
        QCOMPARE(f.entryNames(),
                 (QStringList{QStringLiteral("Venus/Mollusques"), QStringLiteral("Doris/G unknown"),
                              QStringLiteral("Venus/Éponges")}));
        // Entries follow first appearance: Venus in Mollusques first, Doris second, Venus in
        // Éponges third.
        const SpecimenEntry *venus = f.list->entries().at(0);
        QCOMPARE(venus->totalChip()->text(), QStringLiteral("3 ind.")); // 1 + missing + 2
        QList<QString> chips;
        for (const SpecimenChipRow::Item &item : venus->chipRow()->items())
            chips << item.label;
        // Chips are numbered by position among all specimens in the store: the Mollusques Venus
        // ones were added 1st, 4th and 5th.
        QCOMPARE(chips, (QList<QString>{"1", "4", "5"}));
        QCOMPARE(f.list->entries().at(2)->totalChip()->text(), QStringLiteral("3 ind."));
        // The heading counts specimens, five, not individuals.
        QCOMPARE(f.list->heading().count, std::optional<int>(5));
    }

    void entryDeleteIsOneUndoStep()
    {
        FaunaSectionsFixture f;
        f.addFauna(kMollusks, QStringLiteral("s1"), QStringLiteral("Venus"));
        f.addFauna(kMollusks, QStringLiteral("s2"), QStringLiteral("Doris"));
        f.addFauna(kMollusks, QStringLiteral("s1"), QStringLiteral("Venus"));
        f.addFauna(kMollusks, QStringLiteral("s1"), QStringLiteral("Venus"));
        const QList<Specimen> before = f.store.specimens();
        // The delete button removes all three Venus specimens at once.
        QTest::mouseClick(f.list->entries().at(0)->deleteButton(), Qt::LeftButton);
        QCOMPARE(f.entryNames(), QStringList{QStringLiteral("Doris/Mollusques")});
        QCOMPARE(f.store.specimens().size(), 1);
        f.store.undo();
        // One undo restores all three in their former places, equal to the list before the delete.
        QCOMPARE(f.store.specimens(), before);
        QCOMPARE(f.entryNames(), (QStringList{QStringLiteral("Venus/Mollusques"),
                                              QStringLiteral("Doris/Mollusques")}));
    }

    void chipCrossRemovesItsSpecimen()
    {
        FaunaSectionsFixture f;
        f.addFauna(kMollusks, QStringLiteral("s1"), QStringLiteral("Venus"));
        const QString second = f.addFauna(kMollusks, QStringLiteral("s1"), QStringLiteral("Venus"));
        SpecimenChipRow *row = f.list->entries().at(0)->chipRow();
        // Chip rectangles need the row laid out, so this waits for a width.
        QTRY_VERIFY(row->width() > 0);
        // The cross of chip 0 removes the first specimen added; the second stays.
        QTest::mouseClick(row, Qt::LeftButton, {}, row->crossRect(0).center());
        QCOMPARE(f.store.specimens().size(), 1);
        QCOMPARE(f.store.specimens().at(0).id, second);
        // A click on the chip's number removes nothing.
        QTest::mouseClick(row, Qt::LeftButton, {}, row->chipRect(0).topLeft() + QPoint(10, 12));
        QCOMPARE(f.store.specimens().size(), 1);
        f.store.undo();
        QCOMPARE(f.store.specimens().size(), 2);
    }

    void chipsWrapToTheWidth()
    {
        FaunaSectionsFixture f;
        for (int i = 0; i < 30; ++i)
            f.addFauna(kMollusks, QStringLiteral("s1"), QStringLiteral("Venus"));
        SpecimenChipRow *row = f.list->entries().at(0)->chipRow();
        // The layout gives the row the height its chips take at its width.
        QTRY_COMPARE(row->height(), row->heightForWidth(row->width()));
        const QRect last = row->chipRect(29);
        // Thirty chips wrap: the first two share a row, the last lies on a lower one and inside
        // the width.
        QVERIFY(last.top() > row->chipRect(0).top());
        QVERIFY(row->chipRect(1).top() == row->chipRect(0).top());
        QVERIFY(last.right() < row->width());
        // QRect::bottom is top + height − 1, so the row ends right under the last chip.
        QCOMPARE(row->height(), last.bottom() + 1);
    }

    void panelHeadersFollowTheBodies()
    {
        // A full English panel with its own providers, workflow and controller, independent of the
        // fixture.
        Messages messages;
        messages.load(QStringLiteral("en"));
        LanguageProvider language(messages);
        SpeciesProvider species(language);
        SpecimenProvider store(species);
        WorkflowProvider workflow;
        WorkflowController controller(workflow);
        WorkflowSidePanel panel(messages, workflow, controller);
        installFaunaSections(panel, messages, species, store);
        WorkflowInputs inputs;
        inputs.mode = AnalysisMode::Fauna;
        inputs.faunaCount = 2;
        // The inputs claim two fauna specimens, yet the badge stays hidden: it follows the store,
        // which is still empty.
        panel.body()->setState(WorkflowStep::SpeciesSelected, inputs);
        Section *speciesSection = panel.section(SectionKey::Species);
        Section *specimensSection = panel.section(SectionKey::Specimens);
        QCOMPARE(speciesSection->title(), QStringLiteral("Fauna Species"));
        QCOMPARE(specimensSection->title(), QStringLiteral("Fauna Specimens"));
        QVERIFY(!speciesSection->isCompleted());
        // The specimen count badge is looked up by object name in the section header.
        auto *badge = specimensSection->findChild<Badge *>(QStringLiteral("countBadge"));
        QVERIFY(badge);
        QVERIFY(badge->isHidden());

        store.setAnalysisMode(AnalysisMode::Fauna);
        Specimen specimen;
        specimen.type = SpecimenType::Fauna;
        specimen.coordinates = QList<QPointF>{QPointF(1, 1)};
        store.addSpecimen(specimen);
        store.addSpecimen(specimen);
        QCOMPARE(badge->count(), 2);
        QVERIFY(!badge->isHidden());
        const SpeciesGroup group = species.getFaunaGroups().at(0);
        // Setting group and species on the store, without the drop-downs, completes the species
        // section.
        store.setSelectedGroupId(group.id);
        store.setSelectedSpeciesId(species.getSpeciesByGroupId(*group.id).at(0).id);
        QVERIFY(speciesSection->isCompleted());

        // Another mode's body takes the section: no fauna badge in its header.
        inputs.mode = AnalysisMode::Flora;
        // After the flora step takes the section, the fauna badge shows 0.
        panel.body()->setState(WorkflowStep::FloraSpeciesSelected, inputs);
        QCOMPARE(badge->count(), 0);
    }
};

DUVUVED_TEST(FaunaSectionsTest)
#include "tst_FaunaSections.moc"
