/*
 * End-to-end test that paints a photo of a square frame seen at a tilt, drives the window with
 * simulated mouse and keyboard input, and checks that the perspective work survives a save and a
 * load. The photo is drawn through the TiltedCamera view transform, and the same camera's toPhoto,
 * scaled by k, gives every canvas point the test clicks or drags, so all targets come from known
 * frame geometry. The first session fits the corners, locks and confirms a grid, paints cells,
 * calibrates flora from the frame, outlines the disk and saves. A second session then loads the
 * same photo and the analysis file and is checked against values captured from the first.
 */
#include "TestRegistry.h"

#include "E2eFlora.h"
#include "TiltedCamera.h"

#include "app/sidepanel/PanelFooter.h"
#include "app/toolbar/MainToolbar.h"
#include "app/toolbar/ToolbarModeGroup.h"
#include "categories/CategoriesLayerFeed.h"
#include "categories/CategorySets.h"
#include "categories/GridLayer.h"
#include "files/SaveDialog.h"
#include "files/SaveLoadController.h"
#include "specimens/SpecimenProvider.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>

#include <numbers>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// Side of the square frame in the same centimetre units as the disk drawn inside it; one grid cell
// is this divided by 15.
constexpr double kSide = 31.62;

// A photo of a quadrat frame seen 35 degrees off straight down, a disk of radius 5 cm inside it.
QImage tiltedQuadratPhoto(const TiltedCamera &camera)
{
    QImage photo(1600, 1200, QImage::Format_RGB32);
    photo.fill(QColor(170, 150, 110));
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on, coordinates are frame units, so the rectangle and the disk come out tilted in
    // photo pixels; the test relies on camera.toPhoto mapping frame points to where this transform
    // drew them.
    painter.setTransform(camera.view);
    // The pen width is in frame units too, because the transform also scales the stroke.
    painter.setPen(QPen(QColor(240, 240, 240), 0.6));
    painter.drawRect(QRectF(0, 0, kSide, kSide));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 110, 40));
    // Centre (20, 12) and radius 5 give the disk area 25π that diskArea holds.
    painter.drawEllipse(QPointF(20, 12), 5, 5);
    return photo;
}

} // namespace

// A tilted quadrat through the window: the quadrat fitted to the frame's corners with the
// mouse, a grid confirmed over it and cells painted in perspective, flora calibrated by the
// frame and a disk outlined, measured true, saved and loaded into a fresh window.
class PerspectiveSessionTest : public QObject
{
    Q_OBJECT
private slots:
    // Stored settings are wiped before and after, so preferences from another test cannot change
    // the window's behaviour here.
    void init() { QSettings().clear(); }
    void cleanup() { QSettings().clear(); }

    void fitPaintCalibrateOutlineSaveAndLoad()
    {
        QTemporaryDir dir;
        const TiltedCamera camera = TiltedCamera::tilted(35, TiltedCamera::Axis::Horizontal);
        const QString photo = dir.filePath(QStringLiteral("P3_tilted.png"));
        QVERIFY(tiltedQuadratPhoto(camera).save(photo));
        const QString analysisPath = dir.filePath(QStringLiteral("analysis.json"));
        // π · 5² ≈ 78.54 square centimetres, the true area that the measured outline is held to.
        const double diskArea = std::numbers::pi * 25;

        // Declared outside the inner block so these values outlive the first session and can be
        // compared after the load.
        FrameCorners fitted;
        double measured = 0;
        {
            // Scoped so this window is gone before the fresh session opens on the saved file.
            E2eSession session;
            QVERIFY(session.isRunning());
            QVERIFY(session.loadPhoto(photo));
            const ImageInfo info = *session.state().image().imageInfo();
            // Canvas units per photo pixel.
            const double k = double(info.width) / info.naturalWidth;
            // Frame centimetres to photo pixels, then to canvas units; for example, if the canvas
            // shows the 1600-pixel photo 800 units wide, k is 0.5 and every photo point is halved.
            const auto onCanvas = [&](QPointF frameCm) { return camera.toPhoto(frameCm) * k; };
            const FrameCorners corners{onCanvas({0, 0}), onCanvas({kSide, 0}),
                                       onCanvas({kSide, kSide}), onCanvas({0, kSide})};

            // A rectangle around the frame, then its corners onto the frame's.
            const QRectF around =
                QPolygonF{corners[0], corners[1], corners[2], corners[3]}.boundingRect().adjusted(
                    -10, -10, 10, 10);
            // The rectangle reaches 10 canvas units beyond the frame's bounding box on every side,
            // so each of its corners is a clear start point for dragging one corner handle.
            session.drag(around.topLeft(), around.bottomRight());
            auto *selection = session.find<SelectionAreaSection>();
            // On the box itself: the row is wider than its text.
            QCheckBox *fit = selection->fitCorners();
            QTest::mouseClick(fit, Qt::LeftButton, {}, QPoint(8, fit->height() / 2));
            QVERIFY(session.state().selection().frame());
            // Paired by index with corners, (0,0), (side,0), (side,side), (0,side); this assumes
            // the tilted frame keeps that orientation on the canvas.
            const QPointF starts[] = {around.topLeft(), around.topRight(), around.bottomRight(),
                                      around.bottomLeft()};
            for (int i = 0; i < 4; ++i)
                session.drag(starts[i], corners[std::size_t(i)]);
            // Kept for the check after loading, which compares against what was fitted rather than
            // the ideal corners.
            fitted = session.state().selection().frame()->corners;
            for (std::size_t i = 0; i < 4; ++i)
                QVERIFY2(near(fitted[i].x(), corners[i].x(), 1.5) &&
                             near(fitted[i].y(), corners[i].y(), 1.5),
                         qPrintable(QString::number(i)));

            // Lock first, then confirm; the confirm is expected to move the workflow to
            // GridConfigured and give the grid layer a perspective mapping.
            QTest::mouseClick(selection->lockButton(), Qt::LeftButton);
            QTest::mouseClick(session.find<GridSettingsSection>()->confirmButton(), Qt::LeftButton);
            QCOMPARE(toString(session.step()), toString(WorkflowStep::GridConfigured));
            QVERIFY(session.main().findChild<CategoriesLayerFeed *>()->gridLayer()->perspective());

            // The cell in column 2, row 3 of the 15 × 15 grid on the seabed: number 34; then a
            // block of four from column 10, row 12 (cells 163, 164, 178, 179).
            const double cell = kSide / 15;
            // Cell centres in frame units: column 2, row 3 is at (2.5 · 2.108, 3.5 · 2.108) ≈
            // (5.27, 7.38) cm. The expected keys follow column · 15 + row + 1, so 2 · 15 + 3 + 1 =
            // 34 and 10 · 15 + 12 + 1 = 163.
            const auto cellOnCanvas = [&](int col, int row) {
                return onCanvas({(col + 0.5) * cell, (row + 0.5) * cell});
            };
            QTest::mouseClick(session.categoryButton(simpleCategorySet().at(0).id), Qt::LeftButton);
            session.click(cellOnCanvas(2, 3));
            // A drag from one cell to its diagonal neighbour paints the 2 × 2 block between them.
            session.drag(cellOnCanvas(10, 12), cellOnCanvas(11, 13));
            QCOMPARE(session.state().categories().cellCategories().keys(),
                     (QList<int>{34, 163, 164, 178, 179}));

            // Flora: calibrated by the frame, the disk outlined freehand.
            QTest::mouseClick(session.main().toolbar()->modeGroup()->button(AnalysisMode::Flora),
                              Qt::LeftButton);
            auto *scale = session.find<ScaleCalibrationSection>();
            // Enabled only because the selection carries fitted frame corners; the calibration
            // should then keep those corners.
            QVERIFY(scale->useFrameButton()->isEnabled());
            QTest::mouseClick(scale->useFrameButton(), Qt::LeftButton);
            SpecimenProvider &store = session.state().specimens();
            QVERIFY(store.scaleCalibration().isCalibrated);
            QVERIFY(store.scaleCalibration().frameCorners);
            QVERIFY(chooseFloraSpecies(session, firstFloraSpecies(session)));
            QList<QPointF> outline;
            // 241 points: i = 0 and i = 240 both land at angle 0, so the stroke ends where it
            // began and closes the outline.
            for (int i = 0; i <= 240; ++i) {
                const double angle = 2 * std::numbers::pi * i / 240;
                outline.append(
                    onCanvas(QPointF(20, 12) + 5 * QPointF(std::cos(angle), std::sin(angle))));
            }
            // Press, held moves and release make one freehand stroke that yields exactly one flora
            // specimen.
            session.press(outline.first());
            for (const QPointF &point : outline.mid(1))
                session.moveHeld(point);
            session.release(outline.last());
            QCOMPARE(store.specimenCount(SpecimenType::Flora), 1);
            // The area is optional on a specimen; this one must have it, so it is dereferenced
            // directly.
            measured = *store.specimens().first().area;
            // Pointer positions are whole widget pixels: within 1.5 % of the true area.
            QVERIFY2(std::abs(measured / diskArea - 1) < 0.015,
                     qPrintable(QString::number(measured)));

            QLineEdit *station = session.find<ImageStationSection>()->stationField()->lineEdit();
            QTest::keyClicks(station, QStringLiteral("P3"));
            QTest::mouseClick(session.main().sidePanel()->footer()->saveButton(), Qt::LeftButton);
            // The dialog appears asynchronously after the button click, so the next check polls
            // for it.
            SaveDialog *dialog = session.main().saveLoad()->saveDialog();
            QTRY_VERIFY(dialog->isVisible());
            // The scripted file-dialog answer is set before the button that asks for a path, so no
            // real chooser opens.
            session.dialogs().answerSave(FileDialogs::Result::chosen(analysisPath));
            QTest::mouseClick(dialog->saveSessionButton(), Qt::LeftButton);
            QTRY_VERIFY(!dialog->isVisible());
        }

        E2eSession fresh;
        QVERIFY(fresh.isRunning());
        // The photo is loaded before the analysis, so the file has its image to attach to.
        QVERIFY(fresh.loadPhoto(photo));
        fresh.dialogs().answerOpen(FileDialogs::Result::chosen(analysisPath));
        QTest::mouseClick(fresh.main().sidePanel()->footer()->loadButton(), Qt::LeftButton);
        // Polled because the load completes asynchronously after the button click.
        QTRY_VERIFY(fresh.state().selection().frame());
        for (std::size_t i = 0; i < 4; ++i)
            QVERIFY(near(fresh.state().selection().frame()->corners[i].x(), fitted[i].x(), 0.01) &&
                    near(fresh.state().selection().frame()->corners[i].y(), fitted[i].y(), 0.01));
        QVERIFY(fresh.state().selection().isLocked());
        QCOMPARE(fresh.state().categories().cellCategories().keys(),
                 (QList<int>{34, 163, 164, 178, 179}));
        const ScaleCalibration &calibration = fresh.state().specimens().scaleCalibration();
        QVERIFY(calibration.isCalibrated && calibration.frameCorners);
        // The area loaded must match the measured one within 0.001, not the true disk area.
        QVERIFY(near(*fresh.state().specimens().specimens().first().area, measured, 0.001));
    }
};

DUVUVED_TEST(PerspectiveSessionTest)
#include "tst_PerspectiveSession.moc"
