/*
 * Checks the digit shortcuts that NumberKeys adds to a window holding a plain button and a line
 * edit. The fixture loads the detailed category set, sets the workflow to GridConfigured, and
 * gives the button focus, and each key press goes to whichever widget has focus. With categories,
 * digits 1 to 9 and then 0 pick the first ten categories. In fauna or flora analysis, Shift with a
 * digit picks a group and a plain digit picks a species of the chosen group. The tests also check
 * the guards: text fields keep their digits, Shift and Ctrl presses do not pick categories, and an
 * earlier workflow step turns picking off.
 */
#include "TestRegistry.h"

#include "app/NumberKeys.h"
#include "app/sections/CategoriesSection.h"
#include "app/sections/CategoryButton.h"
#include "base/LanguageProvider.h"
#include "base/Messages.h"
#include "base/WorkflowProvider.h"
#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace duvuved;

namespace {

struct KeysFixture
{
    Messages messages;
    // The comma operator loads English before the provider is built.
    LanguageProvider language{(messages.load(QStringLiteral("en")), messages)};
    SpeciesProvider species{language};
    SpecimenProvider specimens{species};
    CategoryProvider categories;
    WorkflowProvider workflow;
    QWidget window;
    // These initialisers run after window is built, because window is declared first. Both widgets
    // are owned by window.
    QPushButton *button = new QPushButton(QStringLiteral("plain"), &window);
    QLineEdit *field = new QLineEdit(&window);

    KeysFixture()
    {
        categories.setCategories(detailedCategorySet());
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        layout->addWidget(field);
        workflow.setWorkflowStep(WorkflowStep::GridConfigured);
        // NumberKeys is parented to the window, so it lives and dies with the window, and no
        // pointer to it is kept.
        new NumberKeys(workflow, categories, species, specimens, &window);
        window.show();
        window.activateWindow();
        button->setFocus();
        // An active window is needed for key clicks to reach the focus widget. A failed QVERIFY
        // here leaves only the constructor.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Keys go to the current focus widget, so moving focus to the line edit sends them into
        // it.
        QTest::keyClick(window.focusWidget(), key, modifiers);
    }

    QStringList speciesIds(const QString &groupId) const
    {
        QStringList ids;
        for (const Species &entry : species.getSpeciesByGroupId(groupId))
            if (entry.id)
                ids.append(*entry.id);
        return ids;
    }
};

QStringList groupIds(const QList<SpeciesGroup> &groups)
{
    QStringList ids;
    for (const SpeciesGroup &group : groups)
        if (group.id)
            ids.append(*group.id);
    return ids;
}

} // namespace

class NumberKeysTest : public QObject
{
    Q_OBJECT
private slots:
    // Digit n picks the category at index n − 1, and 0 picks index 9. A key carrying the keypad
    // modifier still counts as a digit.
    void digitsPickCategories()
    {
        KeysFixture f;
        const QList<Category> list = f.categories.categories();
        QVERIFY(list.size() > 10);
        f.press(Qt::Key_2);
        QCOMPARE(f.categories.selectedCategory()->id, list[1].id);
        f.press(Qt::Key_0);
        QCOMPARE(f.categories.selectedCategory()->id, list[9].id);
        f.press(Qt::Key_1, Qt::KeypadModifier);
        QCOMPARE(f.categories.selectedCategory()->id, list[0].id);
        // Shift chooses groups, which categories mode has not; Ctrl is for shortcuts.
        f.press(Qt::Key_3, Qt::ShiftModifier);
        f.press(Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(f.categories.selectedCategory()->id, list[0].id);
        // Before the grid is confirmed the categories are not offered yet.
        f.workflow.setWorkflowStep(WorkflowStep::AreaLocked);
        f.press(Qt::Key_5);
        QCOMPARE(f.categories.selectedCategory()->id, list[0].id);
    }

    void ignoredInTextFields()
    {
        KeysFixture f;
        f.field->setFocus();
        f.press(Qt::Key_4);
        QVERIFY(!f.categories.selectedCategory());
        // The digit is typed into the field, and no category is chosen.
        QCOMPARE(f.field->text(), QStringLiteral("4"));
    }

    void digitsPickSpeciesAndShiftPicksGroups_data()
    {
        QTest::addColumn<AnalysisMode>("mode");
        QTest::newRow("fauna") << AnalysisMode::Fauna;
        QTest::newRow("flora") << AnalysisMode::Flora;
    }
    // Each mode uses the workflow step at which species picking applies: ImageLoaded for fauna and
    // ScaleCalibrated for flora. Shift+2 picks the group at index 1, and then 1 picks that group's
    // first species.
    void digitsPickSpeciesAndShiftPicksGroups()
    {
        QFETCH(AnalysisMode, mode);
        KeysFixture f;
        f.specimens.setAnalysisMode(mode);
        f.workflow.setWorkflowStep(mode == AnalysisMode::Fauna ? WorkflowStep::ImageLoaded
                                                               : WorkflowStep::ScaleCalibrated);
        const QStringList groups = groupIds(
            mode == AnalysisMode::Fauna ? f.species.getFaunaGroups() : f.species.getFloraGroups());
        QVERIFY(groups.size() >= 2);
        // No group yet: a digit has no species to pick.
        f.press(Qt::Key_1);
        QVERIFY(!f.specimens.selectedSpeciesId());
        f.press(Qt::Key_2, Qt::ShiftModifier);
        QCOMPARE(f.specimens.selectedGroupId(), groups[1]);
        const QStringList species = f.speciesIds(groups[1]);
        QVERIFY(!species.isEmpty());
        f.press(Qt::Key_1);
        QCOMPARE(f.specimens.selectedSpeciesId(), species[0]);
        // Past the end of the list nothing changes.
        f.press(Qt::Key_9);
        // Key 9 is checked only when the group has fewer than nine species, because otherwise it
        // would validly pick the ninth.
        if (species.size() < 9)
            QCOMPARE(f.specimens.selectedSpeciesId(), species[0]);
        // Another group clears the species.
        f.press(Qt::Key_1, Qt::ShiftModifier);
        QCOMPARE(f.specimens.selectedGroupId(), groups[0]);
        QVERIFY(!f.specimens.selectedSpeciesId());
        // Presses in species mode leave the category selection empty.
        QVERIFY(f.categories.selectedCategory() == std::nullopt);
    }

    // The first ten category buttons show their digit; the eleventh has none.
    void buttonsShowTheirKeys()
    {
        KeysFixture f;
        CategoriesSection section(f.messages, f.categories);
        const QList<CategoryButton *> buttons = section.findChildren<CategoryButton *>();
        QVERIFY(buttons.size() > 10);
        QCOMPARE(buttons[0]->keyHint(), QStringLiteral("1"));
        QCOMPARE(buttons[9]->keyHint(), QStringLiteral("0"));
        // The eleventh button's hint is a null QString, not a digit.
        QCOMPARE(buttons[10]->keyHint(), QString());
    }
};

DUVUVED_TEST(NumberKeysTest)
#include "tst_NumberKeys.moc"
