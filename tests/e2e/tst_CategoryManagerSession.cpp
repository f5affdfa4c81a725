/*
 * Exercises the management dialog reached through the floating management button. The first test
 * adds a category, paints a cell with it, is refused its deletion while the cell uses it, saves
 * the set through a scripted save dialog, switches to the detailed list and loads the saved file
 * back. Each step is checked on the dialog's widgets, on the CategoryProvider's list and on the
 * side panel's buttons, which are looked up through E2eSession::categoryButton. A second test runs
 * in French and checks the button's tooltip and glyph and the dialog's title and size for each
 * analysis mode. A third adds four categories and checks by hit testing that the newest row and
 * its buttons show whole once the list is scrolled to its end.
 */
#include "TestRegistry.h"

#include "E2eSession.h"

#include "app/manage/CategoryEditRow.h"
#include "app/manage/CategoryItem.h"
#include "app/manage/CategoryManager.h"
#include "app/manage/ManagementDialog.h"
#include "app/manage/ManagementWiring.h"
#include "app/manage/ModeSwitch.h"
#include "app/sections/CategoryPalette.h"
#include "base/widgets/FileNameDialog.h"
#include "base/widgets/ManagementButton.h"
#include "base/widgets/Notice.h"
#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"
#include "files/CategorySetSection.h"
#include "specimens/SpecimenProvider.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace duvuved;
using namespace duvuved::test;

// The category manager as a user reaches it: through the floating button, with the side
// panel's category buttons and the canvas showing its changes.
class CategoryManagerSessionTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { QSettings().clear(); }
    void cleanup() { QSettings().clear(); }

    void addPaintRefuseSaveSwitchLoad()
    {
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("station-3.png"));
        QVERIFY(patternPhoto(900, 600).save(photo));
        E2eSession session;
        QVERIFY(session.isRunning());
        QVERIFY(session.loadPhoto(photo));
        const ImageInfo info = *session.state().image().imageInfo();
        // The grid must reach GridConfigured before cells can be painted. On the 900 × 600 photo
        // the quadrat runs from (180, 120) to (720, 480).
        QVERIFY(session.selectLockAndConfirm({info.width * 0.2, info.height * 0.2},
                                             {info.width * 0.8, info.height * 0.8}));

        ManagementButton *button = session.main().managementButton();
        QCOMPARE(button->toolTip(), QStringLiteral("Manage Categories"));
        QCOMPARE(button->glyph(), QStringLiteral("grid_on"));
        QTest::mouseClick(button, Qt::LeftButton);
        ManagementDialog *dialog = session.main().management()->dialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->title(), QStringLiteral("Category Management"));
        QCOMPARE(dialog->titleGlyph(), QStringLiteral("grid_on"));
        QVERIFY(dialog->width() <= 600);

        // Add "Gravel"; its button appears in the side panel at once.
        CategoryManager *manager = dialog->categoryManager();
        QTest::mouseClick(manager->addButton(), Qt::LeftButton);
        QTest::keyClicks(manager->newEntryRow()->nameField(), QStringLiteral("Gravel"));
        QTest::keyClick(manager->newEntryRow()->nameField(), Qt::Key_Return);
        // A new category is appended, so the last entry of the list is the one just added.
        const Category gravel = session.state().categories().categories().last();
        QCOMPARE(gravel.name, QStringLiteral("Gravel"));
        QVERIFY(session.categoryButton(gravel.id));
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        // The dialog pointer is polled until it becomes null rather than checked at once after the
        // close click.
        QTRY_VERIFY(!session.main().management()->dialog());

        // Paint a cell with it.
        QTest::mouseClick(session.categoryButton(gravel.id), Qt::LeftButton);
        session.click(session.cellCentre(2, 3));
        // The key assumes the grid confirmed as the fields showed it has 15 rows: column 2, row 3
        // gives 2 × 15 + 3 + 1 = 34.
        QCOMPARE(session.state().categories().cellCategories().value(2 * 15 + 3 + 1), gravel);

        // Reopened: the new category is in use and cannot be deleted.
        QTest::mouseClick(button, Qt::LeftButton);
        dialog = session.main().management()->dialog();
        manager = dialog->categoryManager();
        CategoryItem *item = manager->item(4);
        QCOMPARE(item->category(), gravel);
        QVERIFY(!item->deleteButton()->isEnabled());
        // The click goes to a disabled button and is ignored. The direct deleteCategory call then
        // tests that the manager itself refuses the deletion, leaves five categories and shows a
        // notice.
        QTest::mouseClick(item->deleteButton(), Qt::LeftButton);
        manager->deleteCategory(gravel.id);
        QCOMPARE(session.state().categories().categories().size(), 5);
        QVERIFY(manager->isNoticeShown());

        // Save the set under the name offered.
        const QList<Category> saved = session.state().categories().categories();
        const QString path = dir.filePath(QStringLiteral("set.json"));
        // The scripted answer must be queued before the click that opens the save dialog. The name
        // dialog offers "categories", and the file dialog receives it with ".json" added as the
        // suggested name.
        session.dialogs().answerSave(FileDialogs::Result::chosen(path));
        QTest::mouseClick(dialog->categorySetSection()->saveButton(), Qt::LeftButton);
        FileNameDialog *naming = dialog->categorySetSection()->nameDialog();
        QCOMPARE(naming->field()->text(), QStringLiteral("categories"));
        QTest::mouseClick(naming->saveButton(), Qt::LeftButton);
        QCOMPARE(session.dialogs().calls().last().suggestedName, QStringLiteral("categories.json"));
        QVERIFY(QFile::exists(path));

        // Switch to the detailed list: Gravel is kept, being in use.
        QTest::mouseClick(manager->modeSwitch(), Qt::LeftButton);
        QCOMPARE(session.state().categories().categories().size(), 14);
        QCOMPARE(session.state().categories().categories().last(), gravel);
        QVERIFY(session.categoryButton(detailedCategorySet().at(4).id));

        // Load the saved set back.
        session.dialogs().answerOpen(FileDialogs::Result::chosen(path));
        QTest::mouseClick(dialog->categorySetSection()->loadButton(), Qt::LeftButton);
        // The file is read off the interface thread, so the list is polled until it equals the one
        // saved. Once loaded, the detailed set's button is gone and the mode reads "Custom".
        QTRY_COMPARE(session.state().categories().categories(),
                     saved); // read off the interface thread
        QVERIFY(!session.categoryButton(detailedCategorySet().at(4).id));
        QCOMPARE(manager->modeCaption()->text(), QStringLiteral("Custom"));
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    }

    // The button and the dialog follow the mode.
    void dialogPerMode_data()
    {
        // The mode is stored as an int and cast back to AnalysisMode in the test body.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("glyph");
        QTest::newRow("fauna") << int(AnalysisMode::Fauna) << "Gérer les espèces de faune"
                               << "Gestion des espèces de faune"
                               << "gps_fixed";
        QTest::newRow("flora") << int(AnalysisMode::Flora) << "Gérer les espèces de flore"
                               << "Gestion des espèces de flore"
                               << "highlight_alt";
        QTest::newRow("categories") << int(AnalysisMode::Categories) << "Gérer les catégories"
                                    << "Gestion des catégories"
                                    << "grid_on";
    }
    void dialogPerMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, tooltip);
        QFETCH(QString, title);
        QFETCH(QString, glyph);
        E2eSession session(QStringLiteral("fr"));
        QVERIFY(session.isRunning());
        // The mode is set on the provider directly; the button and the dialog are expected to
        // follow it.
        session.state().specimens().setAnalysisMode(AnalysisMode(mode));
        ManagementButton *button = session.main().managementButton();
        QCOMPARE(button->toolTip(), tooltip);
        QCOMPARE(button->glyph(), glyph);
        QTest::mouseClick(button, Qt::LeftButton);
        ManagementDialog *dialog = session.main().management()->dialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->title(), title);
        QCOMPARE(dialog->closeButton()->text(), QStringLiteral("Fermer"));
        // The width comes from sizeFor for the current window size. The height is checked only for
        // the two species modes, where it is 80 % of the window height, for example 800 for a
        // 1000-pixel window.
        const QSize expected =
            ManagementDialog::sizeFor(AnalysisMode(mode), session.window().size());
        QCOMPARE(dialog->width(), expected.width());
        if (AnalysisMode(mode) != AnalysisMode::Categories)
            QCOMPARE(dialog->height(), session.window().height() * 8 / 10);
        // Escape closes the dialog just as the close button does.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!session.main().management()->dialog());
    }

    // Once the list is the user's own, its notice stands above the list; the newest row can
    // still be scrolled wholly into view, its buttons included, in a small and a large window.
    void newestRowScrollsWhollyIntoView_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("window");
        QTest::newRow("fr, 800 x 600") << "fr" << QSize(800, 600);
        QTest::newRow("en, 1600 x 1000") << "en" << QSize(1600, 1000);
    }
    void newestRowScrollsWhollyIntoView()
    {
        QFETCH(QString, language);
        QFETCH(QSize, window);
        E2eSession session(language);
        QVERIFY(session.isRunning());
        session.window().resize(window);
        QTest::mouseClick(session.main().managementButton(), Qt::LeftButton);
        ManagementDialog *dialog = session.main().management()->dialog();
        QVERIFY(dialog && dialog->isVisible());
        CategoryManager *manager = dialog->categoryManager();
        for (int i = 1; i <= 4; ++i) {
            QTest::mouseClick(manager->addButton(), Qt::LeftButton);
            QTest::keyClicks(manager->newEntryRow()->nameField(),
                             QStringLiteral("Gravel %1").arg(i));
            QTest::keyClick(manager->newEntryRow()->nameField(), Qt::Key_Return);
        }
        const qsizetype count = session.state().categories().categories().size();
        QCOMPARE(count, 8);
        QVERIFY(manager->customNotice()->isVisible());

        // Scrolled to its end, the newest row shows whole: at each corner of the row and of its
        // buttons, the topmost widget of the dialog is the row itself, not the list's edge nor
        // the widget below the list.
        QScrollArea *area = manager->listArea();
        // The scroll range only exists after the layout has grown the list, so the test waits for
        // it before scrolling to the end.
        QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        CategoryItem *newest = manager->item(int(count - 1));
        const auto shownWhole = [dialog](QWidget *widget) {
            // Each corner is moved one pixel inward so that childAt samples inside the widget. A
            // corner covered by the list's edge or by the widget below resolves to a widget
            // outside this one and fails the check.
            const QRect box = widget->rect().adjusted(1, 1, -1, -1);
            for (const QPoint corner :
                 {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
                const QWidget *top = dialog->childAt(widget->mapTo(dialog, corner));
                if (top != widget && !widget->isAncestorOf(top))
                    return false;
            }
            return true;
        };
        // The row is polled because scrolling and layout may still be settling after the value
        // change.
        QTRY_VERIFY2(shownWhole(newest), "the newest row is cut");
        QVERIFY2(shownWhole(newest->editButton()), "its edit button is cut");
        QVERIFY2(shownWhole(newest->deleteButton()), "its delete button is cut");
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!session.main().management()->dialog());
    }
};

// Registers the class with the shared test main, so -class CategoryManagerSessionTest runs it
// alone.
DUVUVED_TEST(CategoryManagerSessionTest)
#include "tst_CategoryManagerSession.moc"
