/*
 * Shared rig for the save-and-load tests. It builds the program's holders, a workflow side panel
 * and a `SaveLoadController` whose file dialogs answer by script. It records every notification
 * and every workflow step the holders announce, and offers JSON builders for analysis files. A
 * test arranges holder state, picks a file and calls the controller's load. It then compares the
 * recorded notifications, the step log or a `HolderState` snapshot taken before and after.
 */
#pragma once

#include "app/SaveLoadWiring.h"
#include "app/sidepanel/WorkflowSidePanel.h"
#include "base/LanguageProvider.h"
#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "base/WorkflowController.h"
#include "base/WorkflowProvider.h"
#include "base/io/FileDialogsScripted.h"
#include "canvas/ImageProvider.h"
#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"
#include "categories/GridProvider.h"
#include "categories/HistoryProvider.h"
#include "categories/SelectionProvider.h"
#include "files/SaveLoadController.h"
#include "files/SaveLoadHolders.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "CompareByText.h"

// Lets `AnalysisMode` be stored in a `QVariant`, as the test data tables need.
Q_DECLARE_METATYPE(duvuved::AnalysisMode)

namespace QTest {

// Lets `QCOMPARE` print a failing grid as rows and columns, for example "15 x 15". `qstrdup`
// allocates the copy that QTest frees after printing.
template <> inline char *toString(const duvuved::GridDimensions &grid)
{
    return qstrdup(QByteArray::number(grid.rows) + " x " + QByteArray::number(grid.cols));
}

} // namespace QTest

namespace duvuved::test {

// What the notification holder showed, in order.
struct ShownToast
{
    QString message;
    Severity severity = Severity::Info;
    // The defaulted comparison compares message and severity, so whole lists of notifications can
    // be compared in one `QCOMPARE`.
    bool operator==(const ShownToast &) const = default;
};

// Found by argument-dependent lookup when a comparison of notifications fails; it prints the
// severity's text, a colon and the message.
inline char *toString(const ShownToast &toast)
{
    return QTest::toString(duvuved::toString(toast.severity) + QStringLiteral(": ") +
                           toast.message);
}

// Everything a holder shows that loading may change; equal before and after a refused load.
struct HolderState
{
    QString station;
    GridDimensions grid;
    std::optional<SelectionArea> selection;
    bool isLocked = false;
    QList<Category> categories;
    CellCategories cells;
    QList<Specimen> specimens;
    ScaleCalibration calibration;
    QList<SpeciesGroup> customGroups;
    QList<Species> customSpecies;
    QList<DeletedEntry> deletedEntries;
    double rotation = 0;
    WorkflowStep step = WorkflowStep::Initial;
    std::optional<QString> selectedGroupId;
    // `state()` fills these members by position, so reordering them means reordering its
    // initializer too. Every member type must support `==` for the defaulted comparison.
    bool operator==(const HolderState &) const = default;
};

// The holders of the program around a side panel and the save-and-load controller, with the
// file dialogs answered by script. An 800 × 600 photo "P12_quadrat.png" is loaded into a
// window large enough to show it at its own size, so the drawing surface is 800 × 600 too.
// The workflow step is settled from all holders, as in the program.
struct SaveLoadFixture
{
    // The relative positions in `analysisFile` are scaled by this photo size; for example, x 0.125
    // × 800 gives 100.
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    // Removes the folder and everything the tests wrote into it when the fixture is destroyed.
    QTemporaryDir dir;
    Messages messages;
    // The comma expression loads the English messages before `LanguageProvider` is built from
    // them. This works only because `messages` is declared, and so constructed, before `language`.
    LanguageProvider language{(messages.load(QStringLiteral("en")), messages)};
    ToastProvider toasts;
    WorkflowProvider workflow;
    ImageProvider image;
    SelectionProvider selection;
    GridProvider grid;
    CategoryProvider categories;
    // Members are built in declaration order, so each provider that takes another (`species`,
    // `specimens`, `history`, `steps`) must stay below the one it uses.
    SpeciesProvider species{language};
    SpecimenProvider specimens{species};
    HistoryProvider history{categories};
    WorkflowController steps{workflow};
    FileDialogsScripted dialogs;
    // Created in the constructor body once every holder exists. Being declared after the holders,
    // they are destroyed first; `controller` is destroyed before the `panel` it was given.
    std::unique_ptr<WorkflowSidePanel> panel;
    std::unique_ptr<SaveLoadController> controller;
    // Filled by the `shown` connection below and cleared by `load`, so it holds only what the last
    // load showed.
    QList<ShownToast> shown;
    // Every step the workflow holder announced: the one a load sets, then the settled one.
    QList<WorkflowStep> stepLog;

    explicit SaveLoadFixture(bool withImage = true)
    {
        // The panel must exist before the controller, which takes it by reference.
        panel = std::make_unique<WorkflowSidePanel>(messages, workflow, steps);
        controller = std::make_unique<SaveLoadController>(*panel, holders(), dialogs);
        connectSaveLoad(*panel, *controller);
        // Reads the message and severity at the moment the toast is shown. Using `toasts` as the
        // context ends the connection when that holder goes away.
        QObject::connect(&toasts, &ToastProvider::shown, &toasts, [this] {
            shown.append({toasts.message(), toasts.severity()});
        });
        QObject::connect(&workflow, &WorkflowProvider::workflowStepChanged, &toasts,
                         [this](WorkflowStep step) { stepLog.append(step); });
        // Any change to an input of the workflow rules recomputes the step, so the step settles as
        // it does in the program.
        const auto feed = [this] { updateSteps(); };
        QObject::connect(&image, &ImageProvider::imageInfoChanged, &steps, feed);
        QObject::connect(&selection, &SelectionProvider::selectionChanged, &steps, feed);
        QObject::connect(&selection, &SelectionProvider::isLockedChanged, &steps, feed);
        QObject::connect(&categories, &CategoryProvider::cellCategoriesChanged, &steps, feed);
        QObject::connect(&specimens, &SpecimenProvider::analysisModeChanged, &steps, feed);
        QObject::connect(&specimens, &SpecimenProvider::specimensChanged, &steps, feed);
        QObject::connect(&specimens, &SpecimenProvider::scaleCalibrationChanged, &steps, feed);
        QObject::connect(&specimens, &SpecimenProvider::currentSpecimenChanged, &steps, feed);
        // Gives `paintCells` a first category to use.
        categories.setCategories(simpleCategorySet());
        // Tests of a load refused without an image, and catalog-only tests, pass false.
        if (withImage)
            loadImage(QStringLiteral("P12_quadrat.png"));
        // Shown so that tests can check widget visibility and click buttons.
        panel->resize(420, 800);
        panel->show();
    }

    // Bundles references to the holders. It is given to the controller here and to
    // `gatherAnalysisData` by the frame tests.
    SaveLoadHolders holders()
    {
        return {messages, toasts, workflow, image, selection, grid, categories, species, specimens};
    }

    // Rebuilds every workflow input from the holders' current values on each call, so the order of
    // the signals feeding it does not matter.
    void updateSteps()
    {
        WorkflowInputs in;
        in.mode = specimens.analysisMode();
        in.hasImage = image.hasImage();
        in.hasSelection = selection.selection().has_value();
        in.isLocked = selection.isLocked();
        in.hasSpeciesSelected = specimens.currentSpecimen().has_value();
        in.hasScale = specimens.scaleCalibration().isCalibrated;
        in.categorisedCellCount = categories.cellCategories().size();
        in.faunaCount = specimens.specimenCount(SpecimenType::Fauna);
        in.floraCount = specimens.specimenCount(SpecimenType::Flora);
        steps.setInputs(in);
    }

    void loadImage(const QString &name)
    {
        // The photo is written as a real PNG into the temporary folder, so the image holder loads
        // it from disk as a user's file would be.
        const QString path = dir.filePath(name);
        QImage photo(kWidth, kHeight, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        QVERIFY(photo.save(path, "PNG"));
        // A window twice the photo's size lets the image be shown at 800 × 600 rather than scaled
        // down.
        image.setWindowSizeSource([] { return QSizeF(2 * kWidth, 2 * kHeight); });
        // A failed check inside this helper returns only from the helper; the test is still marked
        // as failed.
        QVERIFY(image.handleImageLoad(path));
        // Tells the workflow holder about the image, as the program does after a load.
        workflow.handleImageLoaded();
        QCOMPARE(image.imageInfo()->width, kWidth);
    }

    void setMode(AnalysisMode mode) { specimens.setAnalysisMode(mode); }

    // Cells 1..count given the first simple category.
    void paintCells(int count)
    {
        // For example, `count` 3 gives cells 1, 2 and 3.
        CellCategories cells;
        for (int cell = 1; cell <= count; ++cell)
            cells.insert(cell, simpleCategorySet().first());
        categories.setCellCategories(cells);
    }

    // Values are listed in the field order of `HolderState`.
    HolderState state() const
    {
        return {categories.station(),           grid.grid(),
                selection.selection(),          selection.isLocked(),
                categories.categories(),        categories.cellCategories(),
                specimens.specimens(),          specimens.scaleCalibration(),
                species.getCustomGroups(),      species.getCustomSpecies(),
                species.getAllDeletedEntries(), image.imageRotation(),
                workflow.workflowStep(),        specimens.selectedGroupId()};
    }

    // Writes `text` into the test folder and has the open dialog pick it.
    void pickFile(const QByteArray &text, const QString &name = QStringLiteral("picked.json"))
    {
        // Writing under the same name again replaces the earlier file.
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        dialogs.answerOpen(FileDialogs::Result::chosen(file.fileName()));
    }

    // The logs are cleared after the file is picked and before loading, so they hold only the
    // load's own notifications and steps.
    void load(const QByteArray &text)
    {
        pickFile(text);
        shown.clear();
        stepLog.clear();
        controller->load();
    }

    // Builds the path without creating a file; a load test uses this to pick a file that does not
    // exist.
    QString savedPath(const QString &name) const { return dir.filePath(name); }

    static void click(QWidget *widget)
    {
        // Clicks the widget's centre, where a button takes the press.
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
};

inline QJsonObject point(double x, double y)
{
    return {{"x", x}, {"y", y}};
}

// The members every loadable analysis file has: type, version, image, quadrat and grid,
// positions relative to an 800 × 600 image. `extra` adds or replaces members.
inline QByteArray analysisFile(const QJsonObject &extra = {})
{
    // With the 800 × 600 photo, the selection resolves to x 100, y 150, width 400 and height 300.
    // Cell "1" refers to the single category defined below by the same id.
    QJsonObject file{
        {"fileType", "vodeza-deridezi-data"},
        {"schemaVersion", "3.0.0"},
        {"imageFilename", "P12_quadrat.png"},
        {"name", "P12_quadrat_Output"},
        {"station", "S7"},
        {"selectionArea", QJsonObject{{"x", 0.125}, {"y", 0.25}, {"width", 0.5}, {"height", 0.5}}},
        {"gridDimensions", QJsonObject{{"rows", 15}, {"cols", 15}}},
        {"selectionMetadata", QJsonObject{{"wasUserDefined", true}}},
        {"categories", QJsonObject{{"1", "110b59d0-3d2f-4b18-b0af-31c67785627f"}}},
        {"categoryDefinitions",
         QJsonArray{QJsonObject{{"id", "110b59d0-3d2f-4b18-b0af-31c67785627f"},
                                {"name", "Alive Maërl"},
                                {"color", "rgba(255, 0, 255, 0.5)"}}}},
        {"imageRotation", 0},
        {"specimens", QJsonArray{}},
        {"imageMetadata", QJsonObject{{"naturalWidth", 800},
                                      {"naturalHeight", 600},
                                      {"displayWidth", 800},
                                      {"displayHeight", 600}}},
    };
    // `insert` replaces a member that already exists, which is how `extra` overrides the defaults.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        file.insert(it.key(), it.value());
    return QJsonDocument(file).toJson();
}

inline QByteArray analysisFileWithout(const QString &member, const QJsonObject &extra = {})
{
    // The file is parsed back after `extra` is applied, so a member can be removed even when
    // `extra` set it.
    QJsonObject file = QJsonDocument::fromJson(analysisFile(extra)).object();
    file.remove(member);
    return QJsonDocument(file).toJson();
}

// A stored fauna specimen of a group in point form, at relative (x, y).
inline QJsonObject storedFauna(const QString &groupId, const QString &group,
                               const QString &speciesName, const QString &speciesId = {},
                               const QString &groupColor = QStringLiteral("#ff0000"))
{
    // The id joins group id and species name, for example "specimen-mine-Crab X". The point is the
    // photo centre, 0.5 × 800 = 400 and 0.5 × 600 = 300.
    return {
        {"id", QStringLiteral("specimen-%1-%2").arg(groupId, speciesName)},
        {"type", "fauna"},
        {"coordinates", QJsonObject{{"type", "point"}, {"points", QJsonArray{point(0.5, 0.5)}}}},
        {"speciesName", speciesName},
        {"speciesId", speciesId},
        {"group", group},
        {"groupId", groupId},
        {"groupColor", groupColor},
        {"roiIndex", 1},
        {"createdAt", "2025-06-28T09:15:00.000Z"},
        {"abundance", 1}};
}

inline QJsonObject calibration(double x1, double x2)
{
    // The scale line runs at mid-height between relative x1 and x2. For 0.25 and 0.75 it spans 0.5
    // × 800 = 400 units for the stored 31.62.
    return {{"isCalibrated", true},
            {"referenceLength", 31.62},
            {"scaleLinePoints", QJsonArray{point(x1, 0.5), point(x2, 0.5)}}};
}

} // namespace duvuved::test
