#include "TestRegistry.h"

#include "FloraLayerRig.h"

#include "canvas/SurfaceMapping.h"
#include "specimens/editing/EditMode.h"
#include "specimens/geometry/ShapePath.h"

#include <QApplication>
#include <QMouseEvent>

using namespace duvuved;
using namespace duvuved::test;

namespace {

void sendMouse(FloraLayerRig &rig, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    const QPointF local(at);
    QMouseEvent event(type, local, rig.canvas->mapTo(&rig.window, local),
                      rig.canvas->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(rig.canvas, &event);
}

// A drag with the middle button from `from` by `by` widget pixels, with `held` (the left button
// of a stroke) held all along.
void middleDrag(FloraLayerRig &rig, QPoint from, QPoint by, Qt::MouseButtons held = {})
{
    sendMouse(rig, QEvent::MouseButtonPress, from, Qt::MiddleButton, held | Qt::MiddleButton);
    for (int step = 1; step <= 4; ++step)
        sendMouse(rig, QEvent::MouseMove, from + by * step / 4, Qt::NoButton,
                  held | Qt::MiddleButton);
    sendMouse(rig, QEvent::MouseButtonRelease, from + by, Qt::MiddleButton, held);
}

// The canvas point under a widget pixel of the canvas, in the view of the moment.
QPointF canvasAt(const FloraLayerRig &rig, QPoint widgetPoint)
{
    const QPointF client = rig.canvas->mapTo(&rig.window, QPointF(widgetPoint));
    return clientToCanvas(rig.canvas, client.x(), client.y(), rig.zoom.zoomLevel(),
                          rig.zoom.panOffset());
}

bool dark(const QColor &color)
{
    return color.red() < 90 && color.green() < 90 && color.blue() < 90;
}

// A rectangle outline from (200, 200) to (300, 280), open for editing.
bool openRectangle(FloraLayerRig &rig)
{
    rig.readyToDraw(DrawingTool::Rectangle);
    rig.drag({200, 200}, {{300, 280}});
    if (rig.store.specimenCount(SpecimenType::Flora) != 1)
        return false;
    rig.doubleClick({250, 240});
    return rig.editing().isEditing();
}

} // namespace

// The pointer over the flora layer while the view changes under it or the pointer goes: an
// outline in progress and an edit drag stay with the photo and the pointer, hover labels go
// where they would be in the way, and the redraw hint keeps clear of the new part.
class FloraPointerAndViewTest : public QObject
{
    Q_OBJECT
private slots:
    // A pan by drag moves a half-drawn polygon exactly with the photo.
    void aHalfDrawnPolygonMovesWithThePhoto()
    {
        FloraLayerRig rig;
        rig.readyToDraw(DrawingTool::Polygon, 100);
        const QList<QPointF> vertices{{100, 100}, {300, 120}, {250, 300}};
        for (const QPointF &vertex : vertices)
            rig.click(vertex);
        const QPoint first = rig.at(vertices.first());
        QCOMPARE(rig.frame().pixelColor(first), QColor(0, 255, 0));

        const QPoint by(60, 40);
        middleDrag(rig, rig.at({400, 400}), by);
        QCOMPARE(rig.zoom.panOffset(), QPointF(by));
        QCOMPARE(rig.flora()->gesture().currentPath, vertices);
        const QImage frame = rig.frame();
        QCOMPARE(rig.at(vertices.first()), first + by);
        QCOMPARE(frame.pixelColor(first + by), QColor(0, 255, 0));
        QVERIFY(frame.pixelColor(first + 2 * by) != QColor(0, 255, 0));
        // The polygon goes on where the pointer clicks next.
        rig.click({120, 320});
        rig.key(Qt::Key_Return);
        QCOMPARE(parsePath(rig.store.specimens().last().shape()->path),
                 (vertices + QList<QPointF>{{120, 320}}));
    }

    // A pan by the middle button while the left one draws a stroke adds nothing to it: the
    // point under the pointer stays the same; the stroke goes on afterwards.
    void aStrokeGoesOnThroughAPanByDrag()
    {
        FloraLayerRig rig;
        rig.readyToDraw(DrawingTool::Freehand);
        rig.press({100, 100});
        rig.move({150, 100});
        rig.move({200, 120});
        const QPoint from = rig.at({200, 120});
        middleDrag(rig, from, QPoint(-70, 30), Qt::LeftButton);
        QCOMPARE(rig.zoom.panOffset(), QPointF(-70, 30));
        QCOMPARE(canvasAt(rig, from + QPoint(-70, 30)), QPointF(200, 120));
        rig.move({200, 200});
        rig.release({200, 200});
        QCOMPARE(rig.store.specimenCount(SpecimenType::Flora), 1);
        QCOMPARE(parsePath(rig.store.specimens().last().shape()->path),
                 (QList<QPointF>{{100, 100}, {150, 100}, {200, 120}, {200, 200}}));
    }

    // The outline dragged by its centre stays under the pointer when the view zooms, without
    // waiting for the pointer to move.
    void anEditDragFollowsThePointerThroughAZoom()
    {
        FloraLayerRig rig;
        QVERIFY(openRectangle(rig));
        rig.press({250, 240});
        rig.move({280, 260});
        const QPoint pointer = rig.at({280, 260});
        QCOMPARE(rig.editing().previewCoordinates()->x, 280.0);

        rig.zoom.setZoomLevel(1.5); // from the top-left corner: the pointer is over another point
        const QPointF under = canvasAt(rig, pointer);
        QVERIFY(QLineF(under, QPointF(280, 260)).length() > 50);
        QTRY_VERIFY(rig.editing().previewCoordinates() &&
                    QLineF(QPointF(rig.editing().previewCoordinates()->x,
                                   rig.editing().previewCoordinates()->y),
                           under)
                            .length() < 1e-6);
        sendMouse(rig, QEvent::MouseButtonRelease, pointer, Qt::LeftButton, Qt::NoButton);
        const ShapeCoordinates &shape = *rig.store.specimens().last().shape();
        QVERIFY(QLineF(QPointF(shape.x, shape.y), under).length() < 1e-6);
    }

    void hoverLabelGoes_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("the pointer leaves the canvas") << true;
        QTest::newRow("a handle is dragged") << false;
    }

    void hoverLabelGoes()
    {
        QFETCH(bool, leave);
        FloraLayerRig rig;
        rig.readyToDraw(DrawingTool::Rectangle);
        rig.drag({200, 200}, {{300, 280}});
        const QString id = rig.store.specimens().last().id;
        if (!leave) {
            rig.doubleClick({250, 240});
            QVERIFY(rig.editing().isEditing());
        }
        rig.move({245, 235}, false);
        QCOMPARE(rig.flora()->hoveredSpecimenId(), id);
        if (leave) {
            QEvent event(QEvent::Leave);
            QApplication::sendEvent(rig.canvas, &event);
        } else {
            rig.press({250, 240});
            rig.move({270, 250});
            QVERIFY(rig.editing().isDragging());
        }
        QVERIFY(rig.flora()->hoveredSpecimenId().isEmpty());
    }

    // The "Enter: Apply | Esc: Cancel" hint holds its whole text and covers neither the new
    // part being drawn nor the run it replaces.
    void redrawHintBesideThePath()
    {
        FloraLayerRig rig;
        rig.readyToDraw(DrawingTool::Freehand);
        QList<QPointF> square;
        for (int i = 0; i < 10; ++i)
            square << QPointF(100 + 20 * i, 100);
        for (int i = 0; i < 10; ++i)
            square << QPointF(300, 100 + 20 * i);
        for (int i = 0; i < 10; ++i)
            square << QPointF(300 - 20 * i, 300);
        for (int i = 0; i < 10; ++i)
            square << QPointF(100, 300 - 20 * i);
        rig.drag(square.first(), square.mid(1));
        const ShapeCoordinates &shape = *rig.store.specimens().last().shape();
        rig.doubleClick({shape.x, shape.y});
        QVERIFY(rig.editing().isEditing());
        rig.drag({150, 90}, {{250, 110}}, Qt::ControlModifier);
        QVERIFY(rig.editing().editMode() == EditMode::SegmentRedraw);
        // A bump rising 50 above the top side.
        const QList<QPointF> bump{{160, 100}, {170, 80}, {180, 60}, {200, 50},
                                  {220, 60},  {230, 80}, {240, 100}};
        rig.drag(bump.first(), bump.mid(1));

        const QImage frame = rig.frame();
        // On the photo above the square's top side, only the hint is dark and only its text
        // white.
        QRect box;
        QRect text;
        for (int y = rig.at({0, 0}).y(); y < rig.at({0, 95}).y(); ++y)
            for (int x = rig.at({0, 0}).x(); x < rig.at({800, 0}).x(); ++x) {
                const QColor color = frame.pixelColor(x, y);
                if (dark(color))
                    box |= QRect(x, y, 1, 1);
                else if (color.red() > 235 && color.green() > 235 && color.blue() > 235)
                    text |= QRect(x, y, 1, 1);
            }
        QVERIFY(!box.isEmpty());
        QVERIFY(!text.isEmpty());
        QVERIFY2(box.adjusted(2, 2, -2, -2).contains(text),
                 qPrintable(QStringLiteral("text %1 wide in a box %2 wide")
                                .arg(text.width())
                                .arg(box.width())));
        for (const QPointF &point : bump)
            QVERIFY2(!dark(frame.pixelColor(rig.at(point))),
                     qPrintable(QString::number(point.y())));
        for (int i = 1; i < bump.size(); ++i)
            QVERIFY(!dark(frame.pixelColor(rig.at((bump[i - 1] + bump[i]) / 2))));
    }
};

DUVUVED_TEST(FloraPointerAndViewTest)
#include "tst_FloraPointerAndView.moc"
