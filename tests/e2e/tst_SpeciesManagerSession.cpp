/*
 * Drives the species manager end to end, as a user reaches it in fauna mode. The test adds a group
 * and a species through the manager's forms, picks them in the side panel and marks one specimen
 * on the canvas. It then checks that deleting that species is refused, saves the catalog to a
 * temporary file, and loads the file into a second session. The two helpers open and close the
 * management dialog through its buttons. QSettings is cleared around each test, so stored
 * preferences from one run cannot shape the next.
 */
#include "TestRegistry.h"

#include "E2eSession.h"

#include "app/manage/GroupEditor.h"
#include "app/manage/ManagementDialog.h"
#include "app/manage/ManagementWiring.h"
#include "app/manage/SpeciesEditor.h"
#include "app/manage/SpeciesManager.h"
#include "app/sections/SpeciesSection.h"
#include "app/toolbar/MainToolbar.h"
#include "app/toolbar/ToolbarModeGroup.h"
#include "base/ToastProvider.h"
#include "base/widgets/FileNameDialog.h"
#include "base/widgets/ManagementButton.h"
#include "base/widgets/SelectField.h"
#include "files/CatalogFileSection.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>

using namespace duvuved;
using namespace duvuved::test;

namespace {

SpeciesManager *openManager(E2eSession &session)
{
    // The click is what creates the dialog. If none appears, dialog() is null and the caller's
    // QVERIFY(manager) fails instead of dereferencing it.
    QTest::mouseClick(session.main().managementButton(), Qt::LeftButton);
    ManagementDialog *dialog = session.main().management()->dialog();
    return dialog ? dialog->speciesManager() : nullptr;
}

void closeManager(E2eSession &session)
{
    QTest::mouseClick(session.main().management()->dialog()->closeButton(), Qt::LeftButton);
    // Polls the event loop until the management object no longer holds a dialog, so the next
    // openManager starts with none open.
    QTRY_VERIFY(!session.main().management()->dialog());
}

} // namespace

// The species manager as a user reaches it in fauna mode, with the side panel's pickers and
// the canvas showing its changes, and its catalog file carried to a fresh window.
class SpeciesManagerSessionTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { QSettings().clear(); }
    void cleanup() { QSettings().clear(); }

    void addMarkRefuseSaveAndLoadElsewhere()
    {
        // The photo and the catalog both live in this directory, which outlives the inner block
        // and so is still there when the fresh session reads the catalog.
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("station-9.png"));
        QVERIFY(patternPhoto(900, 600).save(photo));
        const QString catalog = dir.filePath(QStringLiteral("catalog.json"));
        {
            // Scoped to the inner block so the first window is destroyed before the fresh one
            // starts; the second session can then only learn the new group and species from the
            // saved file.
            E2eSession session;
            QVERIFY(session.isRunning());
            QVERIFY(session.loadPhoto(photo));
            // The management button's tooltip follows the mode, so it names fauna species only
            // after this click.
            QTest::mouseClick(session.main().toolbar()->modeGroup()->button(AnalysisMode::Fauna),
                              Qt::LeftButton);
            QCOMPARE(session.main().managementButton()->toolTip(),
                     QStringLiteral("Manage Fauna Species"));
            SpeciesManager *manager = openManager(session);
            QVERIFY(manager);
            QCOMPARE(manager->currentTab(), 0);

            // A group, through its form.
            GroupEditor *groups = manager->groupEditor();
            // The group is typed into the form and saved as a user would, so the title's count is
            // the check that it was stored.
            QTest::mouseClick(groups->addButton(), Qt::LeftButton);
            QTest::keyClicks(groups->formName(), QStringLiteral("Tunicates"));
            QTest::mouseClick(groups->formSave(), Qt::LeftButton);
            QCOMPARE(groups->title()->text(), QStringLiteral("Fauna Groups (7)"));

            // A species in it, through the species tab.
            QTabBar *tabs = manager->tabBar();
            // Clicks the centre of the second tab's rectangle rather than calling setCurrentTab,
            // so the tab bar's own handling is exercised.
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            QCOMPARE(manager->currentTab(), 1);
            SpeciesEditor *species = manager->speciesEditor();
            QTest::mouseClick(species->addButton(), Qt::LeftButton);
            QTest::keyClicks(species->formName(), QStringLiteral("Sea squirt"));
            // chooseFromDropDown fails if the text is not offered, so this also proves the new
            // group reached the species form's group list.
            QVERIFY(chooseFromDropDown(species->formGroup(), QStringLiteral("Tunicates")));
            QTest::mouseClick(species->formSave(), Qt::LeftButton);
            // Only user-added species come back here, so after one addition the list holds exactly
            // one, whose optional id is dereferenced below.
            const QList<Species> added = session.state().species().getCustomSpecies();
            QCOMPARE(added.size(), 1);
            closeManager(session);

            // The side panel offers them at once; mark one animal.
            auto *chooser = session.find<SpeciesSection>(QStringLiteral("faunaSpeciesSection"));
            QVERIFY(
                chooseFromDropDown(chooser->groupField()->comboBox(), QStringLiteral("Tunicates")));
            QVERIFY(chooseFromDropDown(chooser->speciesField()->comboBox(),
                                       QStringLiteral("Sea squirt")));
            // Maps a point of the 900-pixel-wide photo to canvas pixels: with the canvas drawn 450
            // px wide, the scale is 0.5 and the click lands at (150, 100).
            const double scale = session.canvas().pixelSize().width() / 900.0;
            session.click(QPointF(300, 200) * scale);
            QCOMPARE(session.state().specimens().specimens().size(), 1);
            // The new specimen refers to the species by id, which is what makes the later delete
            // refusal apply.
            QCOMPARE(session.state().specimens().specimens().first().speciesId, *added.first().id);

            // Deleting the marked species is refused.
            manager = openManager(session);
            // The earlier dialog was closed and destroyed, so the tab and the editor pointer are
            // taken again from the new one.
            manager->setCurrentTab(1);
            species = manager->speciesEditor();
            QTest::mouseClick(species->row(*added.first().id)->deleteButton(), Qt::LeftButton);
            QCOMPARE(session.state().toasts().message(),
                     QStringLiteral("Cannot delete species \"Sea squirt\": it is currently used "
                                    "by 1 specimen(s)"));
            // The refusal leaves the species in the provider, not just unlisted.
            QVERIFY(session.state().species().getSpeciesById(*added.first().id));

            // Save the catalog file.
            session.dialogs().answerSave(FileDialogs::Result::chosen(catalog));
            QTest::mouseClick(manager->catalogFile()->saveButton(), Qt::LeftButton);
            // The catalog save asks for a file name first; this confirms it.
            QTest::mouseClick(manager->catalogFile()->nameDialog()->saveButton(), Qt::LeftButton);
            QCOMPARE(session.state().toasts().message(),
                     QStringLiteral("Catalog saved: 1 group, 1 species, 0 deleted items, 0 "
                                    "customizations"));
            QVERIFY(QFile::exists(catalog));
            closeManager(session);
        }

        // A fresh window takes them from the file.
        E2eSession fresh;
        QVERIFY(fresh.isRunning());
        QTest::mouseClick(fresh.main().toolbar()->modeGroup()->button(AnalysisMode::Fauna),
                          Qt::LeftButton);
        SpeciesManager *manager = openManager(fresh);
        QVERIFY(manager);
        // Queued before the load button is pressed, for the same reason as the save answer.
        fresh.dialogs().answerOpen(FileDialogs::Result::chosen(catalog));
        QTest::mouseClick(manager->catalogFile()->loadButton(), Qt::LeftButton);
        // The file is read off the interface thread: the notice comes when it is done.
        QTRY_COMPARE(
            fresh.state().toasts().message(),
            QStringLiteral("Loaded 1 custom group, 1 species, 0 deleted items, 0 customizations"));
        // The loaded group shows up in the fresh window's count just as it did after being added
        // by hand.
        QCOMPARE(manager->groupEditor()->title()->text(), QStringLiteral("Fauna Groups (7)"));
        closeManager(fresh);
        auto *chooser = fresh.find<SpeciesSection>(QStringLiteral("faunaSpeciesSection"));
        // findText returns -1 when absent, so any index from 0 upward means the side panel offers
        // the loaded group.
        QVERIFY(chooser->groupField()->comboBox()->findText(QStringLiteral("Tunicates")) >= 0);
    }
};

DUVUVED_TEST(SpeciesManagerSessionTest)
#include "tst_SpeciesManagerSession.moc"
