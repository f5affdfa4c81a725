/*
 * Checks how the canvas turns wheel, pinch, drag and space-bar input into changes of the zoom
 * provider's level and pan, and what the layers beneath hear. Each test builds a Rig: an 1100 ×
 * 900 window holding an AnalysisCanvas whose selection layer is a RecordingLayer appending to the
 * journal. Events are sent straight to the canvas or the window. Results are read from the zoom
 * provider, from canvasAt, which maps a canvas pixel to photo coordinates through the current
 * view, and from the journal. Tolerances of 1e-6 or 1e-9 absorb the rounding of doubles.
 */
#include "TestLayers.h"
#include "TestRegistry.h"

#include "base/Messages.h"
#include "canvas/AnalysisCanvas.h"
#include "canvas/ImageProvider.h"
#include "canvas/LayerSystem.h"
#include "canvas/ViewInput.h"
#include "canvas/ZoomProvider.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <memory>

using namespace duvuved;
using duvuved::test::RecordingLayer;

namespace {

// A 1760 × 1320 photo in a 1100 × 900 window gives an 880 × 660 surface, shown 1000 × 750 in
// the 1000 × 800 canvas at (100, 50) of the window, with bands of 25 px above and below.
constexpr double kScale = 1000.0 / 880.0;

// The two ways to start a pan, fed as data to a single drag test.
enum class PanGesture { MiddleButton, SpaceAndLeftButton };

} // namespace

// Lets PanGesture travel through QTest data columns.
Q_DECLARE_METATYPE(PanGesture)

// The view gestures on the canvas: they keep the photo point under the pointer where the user
// expects it, stop at the zoom bounds, and take the mouse from no layer.
class ViewInputTest : public QObject
{
    Q_OBJECT

    struct Rig
    {
        QStringList journal; // outlives the layers that write to it
        Messages messages;
        ImageProvider image;
        ZoomProvider zoom;
        QWidget window;
        // Owned by the window as its child.
        AnalysisCanvas *canvas = nullptr;

        explicit Rig(const QString &photo)
        {
            messages.load(QStringLiteral("en"));
            window.resize(1100, 900);
            canvas = new AnalysisCanvas(messages, image, zoom, &window);
            // The (100, 50) offset makes canvas and window coordinates differ, so a wrong mapping
            // shows up in the results.
            canvas->setGeometry(100, 50, 1000, 800);
            window.show();
            // A failed load aborts the run, since every test depends on the photo.
            if (!image.handleImageLoad(photo))
                qFatal("cannot load the test photo");
            // The selection layer records what reaches it and takes the mouse.
            canvas->layerSystem().factory().setCreator(LayerName::Selection, [this] {
                return std::make_unique<RecordingLayer>(QStringLiteral("selection"), journal);
            });
            // Rebuilt so that the recording creator set just above takes the place of the usual
            // selection layer.
            canvas->layerSystem().rebuildLayers();
            canvas->setLayerInputs({AnalysisMode::Categories, WorkflowStep::ImageLoaded});
        }

        // The canvas point shown at a widget pixel of the canvas, in the view of the moment.
        QPointF canvasAt(QPointF widgetPoint) const
        {
            // clientToCanvas works in window coordinates, so the widget point is first mapped
            // through the canvas offset.
            const QPointF client = canvas->mapTo(&window, widgetPoint);
            return clientToCanvas(canvas, client.x(), client.y(), zoom.zoomLevel(),
                                  zoom.panOffset());
        }
        void wheel(QPointF at, QPoint angle, Qt::KeyboardModifiers modifiers = {},
                   QPoint pixels = {})
        {
            // Pixel and angle deltas are given separately; only the touchpad row passes a pixel
            // delta. No scroll phase is set, and the last argument marks the wheel as not
            // inverted.
            QWheelEvent event(at, canvas->mapToGlobal(at), pixels, angle, Qt::NoButton, modifiers,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(canvas, &event);
        }
        void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
        {
            // Local, window and global positions are all derived from the same canvas point, so
            // they agree.
            QMouseEvent event(type, at, canvas->mapTo(&window, at), canvas->mapToGlobal(at), button,
                              buttons, Qt::NoModifier);
            QApplication::sendEvent(canvas, &event);
        }
        // The pointer comes onto the canvas, as it does before the user holds the space bar.
        void hover(QPointF at) { mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    };

    QTemporaryDir m_dir;
    QString m_photo;

private slots:
    void initTestCase()
    {
        // The 4:3 ratio matches the 1000 × 750 area the photo is shown in, which leaves the 25 px
        // bands.
        QImage photo(1760, 1320, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        m_photo = m_dir.filePath(QStringLiteral("photo.png"));
        QVERIFY(photo.save(m_photo));
    }

    void ctrlWheelZoomsAboutThePointer_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPointF>("pan");
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<int>("angle");
        QTest::addColumn<double>("expected");
        // Each 120 of wheel angle is one notch multiplying the zoom by 1.2, so 240 gives 1.44 and
        // -120 divides by 1.2.
        QTest::newRow("in, at the middle") << 1.0 << QPointF() << QPointF(500, 400) << 120 << 1.2;
        QTest::newRow("in two notches, near a corner")
            << 1.0 << QPointF() << QPointF(950, 760) << 240 << 1.44;
        QTest::newRow("out, zoomed in and panned")
            << 2.0 << QPointF(-300, -200) << QPointF(300, 600) << -120 << 2.0 / 1.2;
        // Half a notch gives 1.2 to the power 60/120, which is √1.2, so partial deltas scale
        // smoothly.
        QTest::newRow("half a notch, as a touchpad sends")
            << 1.0 << QPointF() << QPointF(200, 300) << 60 << std::sqrt(1.2);
        // Pointer y 8 lies in the 25 px band above the photo, and the zoom still pivots there.
        QTest::newRow("in the band above the photo")
            << 1.5 << QPointF(-40, -10) << QPointF(640, 8) << 120 << 1.8;
        // 4.5 × 1.2³ ≈ 7.78, which is cut to the 5.0 ceiling.
        QTest::newRow("stops at 500 %")
            << 4.5 << QPointF(-1500, -900) << QPointF(700, 500) << 360 << 5.0;
        QTest::newRow("at 500 % nothing moves")
            << 5.0 << QPointF(-1500, -900) << QPointF(700, 500) << 120 << 5.0;
        // 0.12 / 1.44 ≈ 0.083, which is raised to the 0.1 floor.
        QTest::newRow("stops at 10 %")
            << 0.12 << QPointF(30, 20) << QPointF(120, 90) << -240 << 0.1;
    }

    void ctrlWheelZoomsAboutThePointer()
    {
        QFETCH(double, zoom);
        QFETCH(QPointF, pan);
        QFETCH(QPointF, pointer);
        QFETCH(int, angle);
        QFETCH(double, expected);
        Rig rig(m_photo);
        rig.zoom.setZoomLevel(zoom);
        rig.zoom.setPanOffset(pan);
        // The canvas point under the pointer before the wheel must be the same after it.
        const QPointF before = rig.canvasAt(pointer);

        rig.wheel(pointer, QPoint(0, angle), Qt::ControlModifier);
        QVERIFY(qAbs(rig.zoom.zoomLevel() - expected) < 1e-9);
        const QPointF after = rig.canvasAt(pointer);
        QVERIFY2(QLineF(before, after).length() < 1e-6,
                 qPrintable(QStringLiteral("(%1, %2) moved to (%3, %4)")
                                .arg(before.x())
                                .arg(before.y())
                                .arg(after.x())
                                .arg(after.y())));
        // The wheel is the view's: no layer saw it as a click or a drag.
        QVERIFY(rig.journal.filter(QStringLiteral(":down")).isEmpty());
    }

    void pinchZoomsAboutThePointer()
    {
        Rig rig(m_photo);
        const QPointF pointer(620, 330);
        const QPointF before = rig.canvasAt(pointer);
        // A pinch of 0.25 from 100 % gives 125 %.
        QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(),
                                  2, pointer, rig.canvas->mapTo(&rig.window, pointer),
                                  rig.canvas->mapToGlobal(pointer), 0.25, QPointF());
        QApplication::sendEvent(rig.canvas, &pinch);
        QCOMPARE(rig.zoom.zoomLevel(), 1.25);
        QVERIFY(QLineF(before, rig.canvasAt(pointer)).length() < 1e-6);
    }

    void wheelScrolls_data()
    {
        // One notch of scroll in surface units: lines per notch times pixels per line, divided by
        // the widget-per-surface scale.
        const double line = QApplication::wheelScrollLines() * ViewInput::kPixelsPerLine / kScale;
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPointF>("pan");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<QPoint>("pixels");
        QTest::addColumn<QPointF>("expected");
        const QPointF pan(-200, -100);
        const Qt::KeyboardModifiers none;
        // A negative angle moves the pan one line in the negative direction, and a positive angle
        // moves it one line back.
        QTest::newRow("down") << 2.0 << pan << none << QPoint(0, -120) << QPoint()
                              << pan + QPointF(0, -line);
        QTest::newRow("up") << 2.0 << pan << none << QPoint(0, 120) << QPoint()
                            << pan + QPointF(0, line);
        // Shift turns a vertical notch into a sideways one of the same sign.
        QTest::newRow("Shift: sideways") << 2.0 << pan << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                         << QPoint(0, -120) << QPoint() << pan + QPointF(-line, 0);
        QTest::newRow("a tilting wheel")
            << 2.0 << pan << none << QPoint(120, 0) << QPoint() << pan + QPointF(line, 0);
        // When a pixel delta is present it wins over the angle. The -30 widget pixels become -30 /
        // kScale surface pixels, and the -24 angle is ignored.
        QTest::newRow("touchpad pixels") << 2.0 << pan << none << QPoint(0, -24) << QPoint(0, -30)
                                         << pan + QPointF(0, -30 / kScale);
        // At 200 % the photo is 1320 high on a 660 high surface: it scrolls up to -660.
        QTest::newRow("stops at the bottom edge")
            << 2.0 << QPointF(-200, -640) << none << QPoint(0, -120) << QPoint()
            << QPointF(-200, -660);
        // At 100 % the photo fills the surface, so there is no range and the pan stays at zero.
        QTest::newRow("nothing to scroll at 100 %")
            << 1.0 << QPointF() << none << QPoint(0, -120) << QPoint() << QPointF();
        // A pan already beyond -660 is not pulled back by a scroll further out.
        QTest::newRow("past the edge already: stays")
            << 2.0 << QPointF(-200, -900) << none << QPoint(0, -120) << QPoint()
            << QPointF(-200, -900);
        // A scroll back toward the range moves a full line from where the pan stands.
        QTest::newRow("past the edge already: comes back")
            << 2.0 << QPointF(-200, -900) << none << QPoint(0, 120) << QPoint()
            << QPointF(-200, -900 + line);
    }

    void wheelScrolls()
    {
        QFETCH(double, zoom);
        QFETCH(QPointF, pan);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QPoint, angle);
        QFETCH(QPoint, pixels);
        QFETCH(QPointF, expected);
        Rig rig(m_photo);
        rig.zoom.setZoomLevel(zoom);
        rig.zoom.setPanOffset(pan);
        rig.wheel(QPointF(500, 400), angle, modifiers, pixels);
        // Scrolling must never change the zoom.
        QCOMPARE(rig.zoom.zoomLevel(), zoom);
        QVERIFY2(QLineF(rig.zoom.panOffset(), expected).length() < 1e-9,
                 qPrintable(QStringLiteral("(%1, %2)")
                                .arg(rig.zoom.panOffset().x())
                                .arg(rig.zoom.panOffset().y())));
    }

    void dragPansWithThePointer_data()
    {
        QTest::addColumn<PanGesture>("gesture");
        QTest::newRow("middle button") << PanGesture::MiddleButton;
        QTest::newRow("space bar and left button") << PanGesture::SpaceAndLeftButton;
    }

    void dragPansWithThePointer()
    {
        QFETCH(PanGesture, gesture);
        Rig rig(m_photo);
        rig.zoom.setZoomLevel(2);
        rig.zoom.setPanOffset(QPointF(-100, -50));
        const QPointF from(300, 300);
        const QPointF to(420, 380);
        const QPointF grabbed = rig.canvasAt(from);
        // Hover first so the canvas knows where the pointer is before space is held. The journal
        // is then cleared, so only the gesture itself is judged.
        rig.hover(from);
        rig.journal.clear();

        const bool space = gesture == PanGesture::SpaceAndLeftButton;
        const Qt::MouseButton button = space ? Qt::LeftButton : Qt::MiddleButton;
        if (space) {
            QTest::keyPress(&rig.window, Qt::Key_Space);
            // Holding space over the canvas shows the open hand before any press.
            QCOMPARE(rig.canvas->cursor().shape(), Qt::OpenHandCursor);
        }
        rig.mouse(QEvent::MouseButtonPress, from, button, button);
        QCOMPARE(rig.canvas->cursor().shape(), Qt::ClosedHandCursor);
        for (const QPointF at : {QPointF(350, 320), QPointF(390, 355), to}) {
            // Moves name no changed button but keep the held one in the button state.
            rig.mouse(QEvent::MouseMove, at, Qt::NoButton, button);
            // The photo point grabbed stays under the pointer all the way.
            QVERIFY(QLineF(rig.canvasAt(at), grabbed).length() < 1e-6);
        }
        rig.mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
        QCOMPARE(rig.zoom.zoomLevel(), 2.0);
        // The drag of (120, 80) widget pixels, divided by kScale, is (105.6, 70.4) surface units
        // added to the starting pan.
        QVERIFY(QLineF(rig.zoom.panOffset(), QPointF(-100, -50) + (to - from) / kScale).length() <
                1e-9);
        if (space) {
            QTest::keyRelease(&rig.window, Qt::Key_Space);
            QCOMPARE(rig.canvas->cursor().shape(), Qt::ArrowCursor);
        }
        // No layer saw a press, a move of its own or the space bar.
        QVERIFY2(rig.journal.filter(QRegularExpression(QStringLiteral(":(down|up|key)"))).isEmpty(),
                 qPrintable(rig.journal.join(u' ')));
    }

    // A tap of the space bar over the photo, without a drag, is the key the layers know.
    void aSpaceTapReachesTheLayers()
    {
        Rig rig(m_photo);
        // Lets the selection layer accept keys, so a released space can be recorded.
        rig.canvas->layerSystem().layerAs<RecordingLayer>(LayerName::Selection)->takesKeys = true;
        rig.hover(QPointF(400, 400));
        rig.journal.clear();
        QTest::keyPress(&rig.window, Qt::Key_Space);
        // Held, the key repeats.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                         true);
        // Neither the first press nor the auto-repeated one reaches a layer while space could
        // still become a pan.
        QApplication::sendEvent(&rig.window, &repeat);
        QVERIFY(rig.journal.filter(QStringLiteral(":key")).isEmpty());
        QTest::keyRelease(&rig.window, Qt::Key_Space);
        // Only on release, with no drag in between, does one key record reach the selection layer.
        QCOMPARE(rig.journal.filter(QStringLiteral(":key")),
                 QStringList{QStringLiteral("selection:key: ")});
    }

    // After a change of view the layers hear of the pointer where it now stands over the photo,
    // without waiting for it to move.
    void layersFollowThePointerThroughAViewChange()
    {
        Rig rig(m_photo);
        const QPointF pointer(500, 400);
        // The press is sent to the selection layer, which takes the mouse, so it is the layer
        // expected to hear the follow-up move.
        rig.mouse(QEvent::MouseButtonPress, pointer, Qt::LeftButton, Qt::LeftButton);
        rig.journal.clear();
        rig.zoom.setZoomLevel(1.5);
        rig.zoom.setPanOffset(QPointF(-30, -20));
        // Once, after both changes.
        QTRY_COMPARE(rig.journal.filter(QStringLiteral(":move")).size(), 1);
        // After the first move has arrived, draining the queue must not bring a second one, so the
        // two view changes give a single move.
        QCoreApplication::processEvents();
        QCOMPARE(rig.journal.filter(QStringLiteral(":move")).size(), 1);
    }
};

DUVUVED_TEST(ViewInputTest)
#include "tst_ViewInput.moc"
