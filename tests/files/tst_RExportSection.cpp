/*
 * Tests the R export section by placing it, with its bound export button, in a shown window,
 * feeding it analysis data built by the helpers, and checking which boxes, chips, notice and note
 * are visible, which files land in a temporary downloads folder and what notification follows.
 * With native save dialogs turned off, each export writes straight into the downloads path given
 * to FileAccess; one test turns them back on and scripts each save answer in turn. Widgets are
 * driven by real mouse clicks, so their visibility and enabled state take part in every check.
 */
#include "TestRegistry.h"

#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "base/io/FileAccess.h"
#include "base/io/FileDialogsScripted.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Chip.h"
#include "base/widgets/Notice.h"
#include "categories/CategorySets.h"
#include "files/RExportSection.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace duvuved;

namespace QTest {
// Specialises QTest's printer so a failing QCOMPARE of RExportOptions shows the three flags;
// qstrdup returns a heap copy that QTest frees after printing.
template <> inline char *toString(const RExportOptions &o)
{
    // For example, options {true, false, true} print as "1 0 1", in the order category, fauna,
    // flora.
    return qstrdup(QByteArray::number(o.exportCategory) + ' ' + QByteArray::number(o.exportFauna) +
                   ' ' + QByteArray::number(o.exportFlora));
}
} // namespace QTest

namespace {

// Builds one specimen with a fixed group and ROI index; only flora is given an area, and fauna
// leaves it unset.
Specimen specimen(SpecimenType type, const QString &name)
{
    Specimen s;
    s.type = type;
    s.speciesName = name;
    s.group = QStringLiteral("G");
    s.roiIndex = 1;
    if (type == SpecimenType::Flora)
        s.area = 1.5;
    return s;
}

// `cells` categorised cells of a 15 × 15 grid, and the given numbers of specimens.
RExportData analysis(int cells, int faunaCount, int floraCount)
{
    RExportData data;
    data.station = QStringLiteral("S1");
    data.imageFilename = QStringLiteral("P12.jpg");
    // Cells are numbered from 1, so a count of 225 fills cells 1 to 225, the whole grid;
    // gridDimensions is not set here, and the grid-bound test sets it itself.
    for (int cell = 1; cell <= cells; ++cell)
        data.cellCategories.insert(cell, simpleCategorySet().first());
    for (int i = 0; i < faunaCount; ++i)
        data.specimens.append(specimen(SpecimenType::Fauna, QStringLiteral("Crab")));
    for (int i = 0; i < floraCount; ++i)
        data.specimens.append(specimen(SpecimenType::Flora, QStringLiteral("Ulva")));
    return data;
}

// The section in a window with the dialog's export button below it. The save dialogs are
// missing, so every file goes to the downloads folder.
struct ExportSectionFixture
{
    Messages messages;
    ToastProvider toasts;
    QTemporaryDir downloads;
    FileDialogsScripted dialogs;
    // Depends on dialogs and downloads, which are declared above it and so are constructed first;
    // this member order must be kept.
    FileAccess files{dialogs, downloads.path()};
    QWidget window;
    // The section and button become children of the window through its layout, so these raw
    // pointers are destroyed with the window.
    RExportSection *section = nullptr;
    ActionButton *exportButton = nullptr;

    ExportSectionFixture()
    {
        messages.load(QStringLiteral("en"));
        // Without native dialogs an export asks no save location and writes each file into the
        // downloads path.
        dialogs.setNativeDialogsAvailable(false);
        auto *column = new QVBoxLayout(&window);
        section = new RExportSection(messages, files, toasts);
        exportButton = new ActionButton(ActionButton::Variant::Outlined, Theme::primary);
        column->addWidget(section);
        column->addWidget(exportButton);
        // From here the section drives the button's visibility, enabled state and text, as the
        // tests check after each setData.
        section->bindExportButton(exportButton);
        section->setBaseName(QStringLiteral("P12_Output"));
        window.resize(500, 400);
        // Showing the window makes isVisible() report each widget's real state; in a hidden window
        // every check of it would be false.
        window.show();
    }

    void click(QWidget *widget) const
    {
        // Clicks 8 pixels from the left edge at mid-height, where a check box draws its indicator,
        // so the click lands on the box itself.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
    }
    // Names only the files, sorted by name by QDir's default, which gives a stable order to
    // compare against.
    QStringList written() const { return QDir(downloads.path()).entryList(QDir::Files); }
};

} // namespace

class RExportSectionTest : public QObject
{
    Q_OBJECT
private slots:
    // With no cells and no specimens the notice shows alone: the category box and the export
    // button stay hidden.
    void withoutDataOnlyTheNotice()
    {
        ExportSectionFixture f;
        f.section->setData(analysis(0, 0, 0));
        QVERIFY(f.section->noDataNotice()->isVisible());
        QCOMPARE(f.section->noDataNotice()->text(),
                 QStringLiteral("No analysis data available for R export. Complete some "
                                "analysis first."));
        QVERIFY(!f.section->categoryBox()->isVisible());
        QVERIFY(!f.exportButton->isVisible());
    }

    void boxesFollowTheData_data()
    {
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("faunaCount");
        QTest::addColumn<int>("floraCount");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<bool>("incomplete");
        // 225 cells fill the 15 × 15 grid, so the incomplete chip is hidden; a count of one takes
        // the singular form.
        QTest::newRow("everything, grid full")
            << 225 << 2 << 1 << QStringList{"225 cells", "2 specimens", "1 specimen"} << false;
        // Three cells leave the grid incomplete, and kinds without any data read "No data".
        QTest::newRow("some cells")
            << 3 << 0 << 0 << QStringList{"3 cells", "No data", "No data"} << true;
        // With no cells at all the incomplete chip stays hidden, even though the grid is empty.
        QTest::newRow("flora only")
            << 0 << 0 << 4 << QStringList{"No data", "No data", "4 specimens"} << false;
    }
    void boxesFollowTheData()
    {
        QFETCH(int, cells);
        QFETCH(int, faunaCount);
        QFETCH(int, floraCount);
        QFETCH(QStringList, chips);
        QFETCH(bool, incomplete);
        ExportSectionFixture f;
        f.section->setData(analysis(cells, faunaCount, floraCount));
        const QList<QCheckBox *> boxes{f.section->categoryBox(), f.section->faunaBox(),
                                       f.section->floraBox()};
        // A box is expected to be ticked and enabled exactly when its kind has data.
        const QList<bool> available{cells > 0, faunaCount > 0, floraCount > 0};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(boxes[i]->isChecked(), available[i]);
            QCOMPARE(boxes[i]->isEnabled(), available[i]);
        }
        QCOMPARE((QStringList{f.section->categoryChip()->text(), f.section->faunaChip()->text(),
                              f.section->floraChip()->text()}),
                 chips);
        QCOMPARE(f.section->incompleteChip()->isVisible(), incomplete);
        QVERIFY(!f.section->noDataNotice()->isVisible());
        QVERIFY(f.section->note()->isVisible());
        QVERIFY(f.exportButton->isVisible());
        QVERIFY(f.exportButton->isEnabled());
        QCOMPARE(f.exportButton->text(), QStringLiteral("Export R Files"));
    }

    void cellsOutsideTheGridDoNotCompleteIt()
    {
        ExportSectionFixture f;
        RExportData data = analysis(0, 0, 0);
        // A 2 × 2 grid holds cells 1 to 4; cell 7 lies outside it, so four cells are counted as "4
        // cells" yet cell 4 is missing, and the grid stays incomplete until cell 4 is added.
        data.gridDimensions = {2, 2};
        for (int cell : {1, 2, 3, 7})
            data.cellCategories.insert(cell, simpleCategorySet().first());
        f.section->setData(data);
        QCOMPARE(f.section->categoryChip()->text(), QStringLiteral("4 cells"));
        QVERIFY(f.section->incompleteChip()->isVisible());
        data.cellCategories.insert(4, simpleCategorySet().first());
        f.section->setData(data);
        QVERIFY(!f.section->incompleteChip()->isVisible());
    }

    void untickingEverythingHidesTheNoteAndDisablesExport()
    {
        ExportSectionFixture f;
        f.section->setData(analysis(10, 1, 0));
        // The spy starts after setData, so only the changes made by the clicks are counted.
        QSignalSpy changes(f.section, &RExportSection::optionsChanged);
        f.click(f.section->categoryBox());
        QVERIFY(!f.section->categoryBox()->isChecked());
        QVERIFY(f.section->note()->isVisible());
        f.click(f.section->faunaBox());
        // A default RExportOptions has every flag false.
        QCOMPARE(f.section->options(), RExportOptions{});
        QVERIFY(!f.section->note()->isVisible());
        QVERIFY(!f.exportButton->isEnabled());
        // A click on the disabled button writes no file and opens no notification.
        f.click(f.exportButton);
        QVERIFY(f.written().isEmpty());
        QVERIFY(!f.toasts.isOpen());
        // A disabled box does not tick.
        f.click(f.section->floraBox());
        QVERIFY(!f.section->floraBox()->isChecked());

        f.click(f.section->faunaBox());
        QVERIFY(f.section->note()->isVisible());
        QVERIFY(f.exportButton->isEnabled());
        // Three changes: category off, fauna off, fauna on again; the click on the disabled flora
        // box adds none.
        QCOMPARE(changes.size(), 3);
        QCOMPARE(changes.last().first().value<RExportOptions>(),
                 (RExportOptions{false, true, false}));
    }

    void reopeningTicksWhatHasData()
    {
        ExportSectionFixture f;
        f.section->setData(analysis(10, 1, 1));
        f.click(f.section->faunaBox());
        f.click(f.section->floraBox());
        // Setting data again ticks boxes from the data anew, discarding the user's earlier
        // unticking.
        f.section->setData(analysis(10, 1, 1));
        QCOMPARE(f.section->options(), (RExportOptions{true, true, true}));
    }

    void exportWritesTheTickedKinds()
    {
        ExportSectionFixture f;
        f.section->setData(analysis(5, 2, 3));
        // With fauna unticked, category and flora are exported, each file named after its kind and
        // the base name.
        f.click(f.section->faunaBox());
        QSignalSpy exported(f.section, &RExportSection::exported);
        f.click(f.exportButton);
        QCOMPARE(exported.size(), 1);
        QCOMPARE(f.written(), (QStringList{QStringLiteral("categorisation_P12_Output.txt"),
                                           QStringLiteral("flore_P12_Output.txt")}));
        // No save dialog: the notification says where the files went.
        QCOMPARE(f.toasts.message(),
                 QStringLiteral("R data files exported (category, flora) to %1: "
                                "categorisation_P12_Output.txt, flore_P12_Output.txt")
                     .arg(QDir(f.downloads.path()).dirName()));
        QCOMPARE(toString(f.toasts.severity()), QStringLiteral("success"));
        // The section stays as it was, ready for another export.
        QVERIFY(f.section->isVisible());
        QCOMPARE(f.section->options(), (RExportOptions{true, false, true}));
    }

    void floraOnlyExport()
    {
        ExportSectionFixture f;
        f.section->setBaseName(QStringLiteral("photo_Output"));
        f.section->setData(analysis(0, 0, 2));
        f.click(f.exportButton);
        QCOMPARE(f.written(), QStringList{QStringLiteral("flore_photo_Output.txt")});
        QCOMPARE(f.toasts.message(), QStringLiteral("R data files exported (flora) to %1: "
                                                    "flore_photo_Output.txt")
                                         .arg(QDir(f.downloads.path()).dirName()));
    }

    // Files written where the user chose them say only that the export succeeded; one that
    // went to the downloads folder instead is named with that folder.
    void exportSaysWhereFilesWentOnlyWhenElsewhere()
    {
        ExportSectionFixture f;
        // Each ticked kind now asks for a save location, and the scripted answers are consumed in
        // order, category first, then flora.
        f.dialogs.setNativeDialogsAvailable(true);
        QTemporaryDir chosen;
        f.section->setData(analysis(5, 0, 3));
        f.dialogs.answerSave(FileDialogs::Result::chosen(chosen.filePath(QStringLiteral("a.txt"))));
        f.dialogs.answerSave(FileDialogs::Result::chosen(chosen.filePath(QStringLiteral("b.txt"))));
        f.click(f.exportButton);
        QCOMPARE(f.toasts.message(),
                 QStringLiteral("R data files exported successfully (category, flora)"));
        // Both chosen paths are in another temporary folder, so the downloads folder receives
        // nothing.
        QVERIFY(f.written().isEmpty());

        f.dialogs.answerSave(FileDialogs::Result::chosen(chosen.filePath(QStringLiteral("c.txt"))));
        // Cancelling the flora dialog sends that file to the downloads folder, so the notification
        // names it and that folder.
        f.dialogs.answerSave(FileDialogs::Result::cancelled());
        f.click(f.exportButton);
        QCOMPARE(f.toasts.message(), QStringLiteral("R data files exported (category, flora) to "
                                                    "%1: flore_P12_Output.txt")
                                         .arg(QDir(f.downloads.path()).dirName()));
    }

    void failedExportIsAnError()
    {
        ExportSectionFixture f;
        // A file stands where the downloads folder should be made.
        const QString blocked = f.downloads.filePath(QStringLiteral("blocked"));
        QFile blocker(blocked);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A separate FileAccess and an unshown, unparented section are used, and exportFiles is
        // called directly instead of through a button.
        FileAccess files(f.dialogs, blocked + QStringLiteral("/sub"));
        RExportSection section(f.messages, files, f.toasts);
        section.setData(analysis(3, 0, 0));
        section.exportFiles();
        QCOMPARE(f.toasts.message(), QStringLiteral("Failed to export R data files"));
        QCOMPARE(toString(f.toasts.severity()), QStringLiteral("error"));
    }

    void followsTheLanguage()
    {
        ExportSectionFixture f;
        f.section->setData(analysis(3, 1, 1));
        // QTRY_COMPARE lets the event loop run until the texts follow the newly loaded language.
        QVERIFY(f.messages.load(QStringLiteral("fr")));
        QTRY_COMPARE(f.section->categoryBox()->text(), QStringLiteral("Données de catégories"));
        QCOMPARE(f.section->categoryChip()->text(), QStringLiteral("3 cellules"));
        QCOMPARE(f.section->incompleteChip()->text(), QStringLiteral("Incomplet"));
        QCOMPARE(f.exportButton->text(), QStringLiteral("Exporter fichiers R"));
        QVERIFY(f.section->note()->text().contains(QLatin1String("<b>Note :</b>")));
        // All three kinds have data and stay ticked, so the French notification lists three files.
        f.click(f.exportButton);
        QCOMPARE(f.toasts.message(),
                 QStringLiteral("Fichiers de données R exportés (catégorie, faune, flore) dans "
                                "%1 : categorisation_P12_Output.txt, faune_P12_Output.txt, "
                                "flore_P12_Output.txt")
                     .arg(QDir(f.downloads.path()).dirName()));
    }
};

// Registers the test class with the project's test runner.
DUVUVED_TEST(RExportSectionTest)
#include "tst_RExportSection.moc"
