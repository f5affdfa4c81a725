#include "TestRegistry.h"

#include "E2eSession.h"

#include "app/EmptyCanvasHint.h"
#include "app/FileDrop.h"
#include "app/UnsavedPrompt.h"
#include "app/UnsavedWork.h"
#include "base/ToastProvider.h"
#include "base/widgets/DropHighlight.h"
#include "base/widgets/Section.h"
#include "base/widgets/WindowKeys.h"
#include "categories/CategoryProvider.h"
#include "categories/CellCategories.h"
#include "files/ImageMismatchDialog.h"
#include "files/SaveLoadController.h"
#include "species/SpeciesProvider.h"

#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QWindow>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// What the window did with a drag.
struct DragOutcome
{
    bool highlighted = false; // while the files were over the window
    bool accepted = false;    // the drop was taken
    Qt::DropAction action = Qt::IgnoreAction;
};

// Drags `mime` from another program over `over` and drops it there, the way the platform
// delivers it: to the window, which finds the widget under the pointer that takes drops.
DragOutcome dragAndDrop(E2eSession &session, QMimeData &mime, QWidget *over)
{
    QWindow *window = session.window().windowHandle();
    const QPointF at = over->mapTo(&session.window(), over->rect().center());
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    DragOutcome outcome;
    QDragEnterEvent enter(at.toPoint(), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDragMoveEvent move((at + QPointF(3, 2)).toPoint(), actions, &mime, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    outcome.highlighted = session.main().fileDrop()->highlight()->isVisible();
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(window, &leave);
        return outcome;
    }
    QDropEvent drop(at + QPointF(3, 2), actions, &mime, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    outcome.accepted = drop.isAccepted();
    outcome.action = drop.dropAction();
    return outcome;
}

DragOutcome dropFiles(E2eSession &session, const QStringList &paths, QWidget *over = nullptr)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    mime.setUrls(urls);
    return dragAndDrop(session, mime, over ? over : &session.canvas());
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QString analysisFixture()
{
    // Made for "quadrat_07.jpg", at station "Glénan-07", three categorised cells.
    return QDir::cleanPath(
        QStringLiteral(DUVUVED_TEST_DATA "/../../files/data/analysis/small-analysis.json"));
}

} // namespace

class FileDropSessionTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { QSettings().clear(); }
    void cleanup() { QSettings().clear(); }

    void emptyCanvasSaysWhatToDo_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("drop");
        QTest::addColumn<QString>("shortcut");
        const QString keys = windowKeyText(WindowCommand::Open);
        QTest::newRow("en") << "en"
                            << "Open a quadrat photo"
                            << "or drop a photo here"
                            << QStringLiteral("Keyboard shortcut: ") + keys;
        QTest::newRow("fr") << "fr"
                            << "Ouvrir une photo de quadrat"
                            << "ou déposez une photo ici"
                            << QStringLiteral("Raccourci clavier\u00a0: ") + keys;
    }

    // Without a photo the canvas shows, centred and whole at every window size, how to open
    // one; its button opens the photo as the image section's button does, and the hint goes.
    void emptyCanvasSaysWhatToDo()
    {
        QFETCH(QString, language);
        QFETCH(QString, open);
        QFETCH(QString, drop);
        QFETCH(QString, shortcut);
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("P12_quadrat.png"));
        QVERIFY(patternPhoto(400, 300).save(photo));
        E2eSession session(language);
        QVERIFY(session.isRunning());
        EmptyCanvasHint *hint = session.main().emptyHint();
        QCOMPARE(hint->openButton()->text(), open);
        QCOMPARE(hint->dropLabel()->text(), drop);
        QCOMPARE(hint->shortcutLabel()->text(), shortcut);

        const struct
        {
            QSize window;
            bool panelCollapsed;
        } sizes[] = {{{800, 600}, true}, {{800, 600}, false}, {{1600, 1000}, false}};
        for (const auto &size : sizes) {
            WorkflowSidePanel *panel = session.main().sidePanel();
            session.window().resize(size.window);
            QTRY_COMPARE(session.window().size(), size.window);
            panel->setCollapsed(size.panelCollapsed);
            QTRY_COMPARE(panel->panelWidth(), size.panelCollapsed
                                                  ? WorkflowSidePanel::collapsedWidth
                                                  : WorkflowSidePanel::expandedWidth);
            QApplication::processEvents();
            const QString where = QStringLiteral("%1x%2, panel %3")
                                      .arg(size.window.width())
                                      .arg(size.window.height())
                                      .arg(size.panelCollapsed ? "folded" : "open");
            QVERIFY2(hint->isVisible(), qPrintable(where));
            const QRect area = session.main().canvasArea()->rect();
            QVERIFY2(area.contains(hint->geometry()), qPrintable(where));
            QVERIFY2(qAbs(hint->geometry().center().x() - area.center().x()) <= 1,
                     qPrintable(where));
            QVERIFY2(qAbs(hint->geometry().center().y() - area.center().y()) <= 1,
                     qPrintable(where));
            // Nothing cut: the whole button text, and every line within the hint.
            QCOMPARE(hint->openButton()->shownText(), open);
            for (QWidget *part : {static_cast<QWidget *>(hint->openButton()),
                                  static_cast<QWidget *>(hint->dropLabel()),
                                  static_cast<QWidget *>(hint->shortcutLabel())})
                QVERIFY2(hint->rect().contains(part->geometry()), qPrintable(where));
        }

        // The shortcut it names asks for a photo as the button does; cancelling changes nothing.
        auto *section = session.find<ImageStationSection>();
        int asked = 0;
        section->setImageFileChooser([&asked] {
            ++asked;
            return QString();
        });
        QTest::keySequence(&session.canvas(), windowKey(WindowCommand::Open));
        QCOMPARE(asked, 1);
        QVERIFY(!session.state().image().hasImage());
        QVERIFY(hint->isVisible());

        section->setImageFileChooser([photo] { return photo; });
        QTest::mouseClick(hint->openButton(), Qt::LeftButton);
        QTRY_VERIFY(session.state().image().hasImage());
        QCOMPARE(session.state().image().imagePath(), photo);
        QVERIFY(!hint->isVisible());
    }

    // A photo dropped anywhere on the window opens; the window is highlighted while it is
    // dragged over, and the drop is taken as a copy, so the file manager keeps the file.
    void droppedPhotoOpens()
    {
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("P12_quadrat.JPG"));
        QVERIFY(patternPhoto(400, 300).save(photo, "JPG"));
        E2eSession session;
        QVERIFY(session.isRunning());
        QVERIFY(session.main().emptyHint()->isVisible());

        const DragOutcome outcome = dropFiles(session, {photo}, session.main().sidePanel());
        QVERIFY(outcome.highlighted);
        QVERIFY(outcome.accepted);
        QCOMPARE(outcome.action, Qt::CopyAction);
        QVERIFY(!session.main().fileDrop()->highlight()->isVisible());
        QTRY_VERIFY(session.state().image().hasImage());
        QCOMPARE(session.state().image().imagePath(), photo);
        QVERIFY(!session.main().emptyHint()->isVisible());

        // A photo that cannot be read: the notice says so and the photo shown stays.
        const QString broken = dir.filePath(QStringLiteral("broken.png"));
        QVERIFY(writeFile(broken, "not a picture"));
        QVERIFY(dropFiles(session, {broken}).accepted);
        QTRY_COMPARE(session.state().toasts().message(),
                     QStringLiteral("broken.png could not be read as an image"));
        QCOMPARE(session.state().image().imagePath(), photo);
    }

    // Over unsaved work, a dropped photo asks first, as one chosen in the dialog does.
    void droppedPhotoAsksAboutUnsavedWork()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("P12_quadrat.png"));
        const QString second = dir.filePath(QStringLiteral("P13_quadrat.png"));
        QVERIFY(patternPhoto(400, 300).save(first));
        QVERIFY(patternPhoto(300, 400).save(second));
        E2eSession session;
        QVERIFY(session.loadPhoto(first));
        AppState &state = session.state();
        session.makeUnsavedWork();
        UnsavedPrompt *prompt = session.window().unsavedWork()->prompt();

        QVERIFY(dropFiles(session, {second}).accepted);
        QTRY_VERIFY(prompt->isVisible());
        QTest::mouseClick(prompt->cancelButton(), Qt::LeftButton);
        QVERIFY(!prompt->isVisible());
        QCOMPARE(state.image().imagePath(), first);
        QCOMPARE(state.categories().cellCategories().size(), 1);

        QVERIFY(dropFiles(session, {second}).accepted);
        QTRY_VERIFY(prompt->isVisible());
        QTest::mouseClick(prompt->dontSaveButton(), Qt::LeftButton);
        QTRY_COMPARE(state.image().imagePath(), second);
    }

    // A dropped analysis file goes through the Load flow: loaded onto its own photo, and the
    // image-name question for a photo of another name.
    void droppedAnalysisLoads()
    {
        QTemporaryDir dir;
        const QString own = dir.filePath(QStringLiteral("quadrat_07.jpg"));
        const QString other = dir.filePath(QStringLiteral("quadrat_08.jpg"));
        QVERIFY(patternPhoto(800, 600).save(own));
        QVERIFY(patternPhoto(800, 600).save(other));
        E2eSession session;
        QVERIFY(session.isRunning());
        AppState &state = session.state();

        // Without a photo the flow refuses, as the Load button does.
        QVERIFY(dropFiles(session, {analysisFixture()}).accepted);
        QTRY_COMPARE(state.toasts().message(),
                     QStringLiteral("Please upload an image first before loading analysis data."));

        QVERIFY(session.loadPhoto(other));
        QVERIFY(dropFiles(session, {analysisFixture()}).accepted);
        ImageMismatchDialog *mismatch = session.main().saveLoad()->mismatchDialog();
        QTRY_VERIFY(mismatch->isVisible());
        mismatch->reject();
        QVERIFY(state.categories().station().isEmpty());

        QVERIFY(dropFiles(session, {own}).accepted);
        QTRY_COMPARE(state.image().imagePath(), own);
        QVERIFY(dropFiles(session, {analysisFixture()}).accepted);
        QTRY_COMPARE(state.categories().station(), QStringLiteral("Glénan-07"));
        QVERIFY(!mismatch->isVisible());
        QCOMPARE(state.categories().cellCategories().size(), 3);
        QCOMPARE(toString(state.toasts().severity()), toString(Severity::Success));
    }

    // A category set or a species catalog dropped goes through its own Load flow; a catalog
    // goes into the catalog of its own kind whatever the analysis mode.
    void droppedCategoryAndCatalogFilesLoad()
    {
        QTemporaryDir dir;
        const QString categories = dir.filePath(QStringLiteral("my-categories.json"));
        QVERIFY(writeFile(categories, R"({
  "fileType": "vodeza-deridezi-categories",
  "schemaVersion": "1.0.0",
  "categories": [
    {"id": "c-rock", "name": "Rock", "color": "#808080"},
    {"id": "c-sand", "name": "Sand", "color": "#f0e68c"}
  ]
})"));
        const QString catalog = dir.filePath(QStringLiteral("flora-species-catalog.json"));
        QVERIFY(writeFile(catalog, R"({
  "fileType": "vodeza-deridezi-flora-species",
  "schemaVersion": "1.0.0",
  "speciesType": "flora",
  "groups": [
    {"id": "g-dropped", "type": "flora", "sortOrder": 50, "color": "#336699",
     "name": "Dropped algae", "description": ""}
  ],
  "species": []
})"));
        E2eSession session;
        QVERIFY(session.isRunning());
        AppState &state = session.state();

        QVERIFY(dropFiles(session, {categories}).accepted);
        QTRY_COMPARE(state.categories().categories().size(), 2);
        QCOMPARE(state.categories().categories().at(0).name, QStringLiteral("Rock"));
        QCOMPARE(state.toasts().message(), QStringLiteral("Categories loaded successfully"));

        QVERIFY(dropFiles(session, {catalog}).accepted);
        QTRY_COMPARE(state.species().getCustomGroups(SpeciesType::Flora).size(), 1);
        QCOMPARE(state.species().getCustomGroups(SpeciesType::Flora).at(0).name,
                 QStringLiteral("Dropped algae"));
        QCOMPARE(toString(state.toasts().severity()), toString(Severity::Success));
    }

    void refusedDrops_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("notice");
        QTest::newRow("text file")
            << QStringList{QStringLiteral("notes.txt")}
            << "notes.txt can't be opened here: drop a photo, an analysis file, a category "
               "file or a species catalog.";
        QTest::newRow("JSON of another kind")
            << QStringList{QStringLiteral("settings.json")}
            << "settings.json can't be opened here: drop a photo, an analysis file, a category "
               "file or a species catalog.";
        QTest::newRow("two photos")
            << QStringList{QStringLiteral("a.png"), QStringLiteral("b.png")}
            << "Drop one file at a time: a photo, an analysis file, a category file or a "
               "species catalog.";
    }

    // Anything else is refused with a notice naming what can be dropped, and changes nothing.
    void refusedDrops()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, notice);
        QTemporaryDir dir;
        QStringList paths;
        for (const QString &name : names) {
            paths.append(dir.filePath(name));
            if (name.endsWith(QLatin1String(".png")))
                QVERIFY(patternPhoto(40, 30).save(paths.last()));
            else
                QVERIFY(writeFile(paths.last(), R"({"fileType": "something-else"})"));
        }
        E2eSession session;
        QVERIFY(session.isRunning());

        QVERIFY(dropFiles(session, paths).accepted);
        QTRY_COMPARE(session.state().toasts().message(), notice);
        QCOMPARE(toString(session.state().toasts().severity()), toString(Severity::Warning));
        QVERIFY(!session.state().image().hasImage());
        QVERIFY(session.main().emptyHint()->isVisible());
    }

    // A drag that carries no file (text from an editor) is not the window's: nothing lights
    // up, the canvas does not take it, and the station field takes it as a text field does.
    void dragWithoutFilesIsNotTaken()
    {
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("P12_quadrat.png"));
        QVERIFY(patternPhoto(400, 300).save(photo));
        E2eSession session;
        QVERIFY(session.loadPhoto(photo));
        QMimeData text;
        text.setText(QStringLiteral("Glénan-07"));
        DragOutcome outcome = dragAndDrop(session, text, &session.canvas());
        QVERIFY(!outcome.highlighted);
        QVERIFY(!outcome.accepted);

        session.main().sidePanel()->section(SectionKey::Image)->setExpanded(true);
        QLineEdit *station = session.find<ImageStationSection>()->stationField()->lineEdit();
        QTRY_VERIFY(station->isVisible());
        QVERIFY(station->isEnabled());
        outcome = dragAndDrop(session, text, station);
        QVERIFY(!outcome.highlighted);
        QVERIFY(outcome.accepted);
        QCOMPARE(station->text(), QStringLiteral("Glénan-07"));
    }
};

DUVUVED_TEST(FileDropSessionTest)
#include "tst_FileDropSession.moc"
