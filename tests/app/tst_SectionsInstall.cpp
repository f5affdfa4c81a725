/*
 * Checks installCategorySections on a WorkflowSidePanel built over AppState's real holders. It
 * first checks that each section key gets its intended body widget and that the collapsed strip
 * gets a category palette. It then walks a whole categorisation run by clicks: upload, station,
 * area lock, grid rows, grid confirm, category choice, and the same choice from the collapsed
 * palette. Each click should move the workflow step, and the step in turn decides which single
 * section the panel expands.
 */
#include "TestRegistry.h"

#include "app/AppState.h"
#include "app/InstallCategorySections.h"
#include "app/sections/CategoriesSection.h"
#include "app/sections/CategoryButton.h"
#include "app/sections/CategoryPalette.h"
#include "app/sections/CategorySwatch.h"
#include "app/sections/GridSettingsSection.h"
#include "app/sections/ImageStationSection.h"
#include "app/sections/SelectionAreaSection.h"
#include "app/sidepanel/CollapsedStrip.h"
#include "app/sidepanel/SectionColumn.h"
#include "app/sidepanel/WorkflowSidePanel.h"
#include "base/Messages.h"
#include "base/WorkflowController.h"
#include "base/WorkflowProvider.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Section.h"
#include "base/widgets/TextField.h"
#include "canvas/ImageProvider.h"
#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"
#include "categories/GridProvider.h"
#include "categories/SelectionProvider.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace duvuved;

namespace {

// The real holders of the running program and a side panel with the sections installed.
struct InstalledPanelFixture
{
    Messages messages;
    // AppState takes the messages, so it is declared after them and is therefore built after them.
    AppState state{messages};
    QWidget window;
    WorkflowSidePanel *panel = nullptr;

    // The default width of 1200 is above the 900 px threshold the side panel tests use, so the
    // panel opens expanded.
    explicit InstalledPanelFixture(int width = 1200)
    {
        messages.load(QStringLiteral("fr"));
        state.image().setWindowSizeSource([] { return QSizeF(1200, 800); });
        panel = new WorkflowSidePanel(messages, state.workflow(), state.workflowController());
        // The sections get their bodies from the same holders the panel's workflow reads, so a
        // click in a body can move the panel's step.
        installCategorySections(*panel, messages, state.image(), state.workflow(),
                                state.selection(), state.grid(), state.categories());
        auto *row = new QHBoxLayout(&window);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(panel);
        // The panel sits at the left at its own width and the stretch takes the rest of the row.
        row->addStretch(1);
        window.resize(width, 800);
        // The panel is told the width directly as well as through the window resize, and that
        // value decides collapse.
        panel->setWindowWidth(width);
        window.show();
    }

    // qobject_cast gives null when the content is not a T, so a QVERIFY on the result checks the
    // type as well as the presence.
    template <typename T> T *body(SectionKey key) const
    {
        return qobject_cast<T *>(panel->section(key)->content());
    }
    // Lists the names of the expanded sections among the visible ones, top to bottom.
    QStringList expanded() const
    {
        QStringList names;
        for (SectionKey key : panel->body()->visibleSections())
            if (panel->section(key)->isExpanded())
                names << toString(key);
        return names;
    }
    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
};

} // namespace

class InstalledSectionsTest : public QObject
{
    Q_OBJECT
private slots:
    void everySectionGetsItsBody()
    {
        InstalledPanelFixture f;
        QVERIFY(f.body<ImageStationSection>(SectionKey::Image));
        QVERIFY(f.body<SelectionAreaSection>(SectionKey::Selection));
        QVERIFY(f.body<GridSettingsSection>(SectionKey::Grid));
        QVERIFY(f.body<CategoriesSection>(SectionKey::Categories));
        QVERIFY(qobject_cast<CategoryPalette *>(f.panel->collapsedStrip()->categoryPalette()));
        // The image section serves the other modes too.
        WorkflowInputs fauna = f.state.workflowController().inputs();
        fauna.mode = AnalysisMode::Fauna;
        f.state.workflowController().setInputs(fauna);
        QVERIFY(f.body<ImageStationSection>(SectionKey::Image));
        QVERIFY(f.body<ImageStationSection>(SectionKey::Image)->isVisible());
    }

    // A categorisation set up through the panel alone, as a user would click it.
    void categorisationSetUpThroughThePanel()
    {
        QTemporaryDir dir;
        InstalledPanelFixture f;
        QImage photo(320, 240, QImage::Format_RGB32);
        photo.fill(Qt::darkBlue);
        const QString path = dir.filePath(QStringLiteral("station-4.png"));
        // QImage::save infers PNG from the file's suffix.
        QVERIFY(photo.save(path));

        auto *image = f.body<ImageStationSection>(SectionKey::Image);
        // The chooser always answers with the one file written above.
        image->setImageFileChooser([path] { return path; });
        QCOMPARE(f.expanded(), QStringList{QStringLiteral("image")});
        f.click(image->uploadButton());
        // The load moves the step to IMAGE_LOADED, and the panel then opens selection alone and
        // closes image.
        QCOMPARE(toString(f.state.workflow().workflowStep()), QStringLiteral("IMAGE_LOADED"));
        QCOMPARE(f.expanded(), QStringList{QStringLiteral("selection")});
        QCOMPARE(image->uploadButton()->text(), QStringLiteral("Remplacer l'image"));

        // The station is typed with the image section opened by hand.
        f.click(f.panel->section(SectionKey::Image)->header());
        QVERIFY(image->stationField()->lineEdit()->isVisible());
        QTest::mouseClick(image->stationField()->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(image->stationField()->lineEdit(), QStringLiteral("S4"));
        QCOMPARE(f.state.categories().station(), QStringLiteral("S4"));

        // The rectangle comes from the canvas.
        f.state.selection().setSelection(SelectionArea{10, 10, 200, 150});
        auto *selection = f.body<SelectionAreaSection>(SectionKey::Selection);
        // Locking moves the step to AREA_LOCKED and leaves only grid expanded.
        f.click(selection->lockButton());
        QCOMPARE(toString(f.state.workflow().workflowStep()), QStringLiteral("AREA_LOCKED"));
        QCOMPARE(f.expanded(), QStringList{QStringLiteral("grid")});

        auto *grid = f.body<GridSettingsSection>(SectionKey::Grid);
        QLineEdit *rows = grid->rowsField()->lineEdit();
        QTest::mouseClick(rows, Qt::LeftButton);
        // Ctrl+A selects the rows text already there, so "10" replaces it; the grid becomes 10 by
        // 15, the 15 being the columns the holder already had.
        QTest::keyClick(rows, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(rows, QStringLiteral("10"));
        QCOMPARE(f.state.grid().grid(), (GridDimensions{10, 15}));
        // Confirming moves the step to GRID_CONFIGURED, opens only categories and makes the rows
        // field read-only.
        f.click(grid->confirmButton());
        QCOMPARE(toString(f.state.workflow().workflowStep()), QStringLiteral("GRID_CONFIGURED"));
        QCOMPARE(f.expanded(), QStringList{QStringLiteral("categories")});
        QVERIFY(rows->isReadOnly());

        auto *categories = f.body<CategoriesSection>(SectionKey::Categories);
        // The buttons follow the order of simpleCategorySet(), so button 1 selects entry 1.
        f.click(categories->buttons().at(1));
        QCOMPARE(f.state.categories().selectedCategory(), simpleCategorySet().at(1));

        // Collapsed, the palette shows the same choice and changes it.
        f.panel->setCollapsed(true);
        auto *palette =
            qobject_cast<CategoryPalette *>(f.panel->collapsedStrip()->categoryPalette());
        // Collapsing switches the view over time, so the palette's visibility is waited for with
        // QTRY.
        QTRY_VERIFY(palette->isVisible());
        QVERIFY(palette->swatches().at(1)->isSelected());
        // A click on swatch 3 changes the holder, and the expanded view's button 3 follows it, so
        // both views show one choice.
        f.click(palette->swatches().at(3));
        QCOMPARE(f.state.categories().selectedCategory(), simpleCategorySet().at(3));
        QVERIFY(categories->buttons().at(3)->isSelected());
    }
};

DUVUVED_TEST(InstalledSectionsTest)
#include "tst_SectionsInstall.moc"
