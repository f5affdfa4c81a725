#include "TestRegistry.h"

#include "E2eFlora.h"
#include "E2eSession.h"

#include "app/sections/DrawingToolButton.h"
#include "app/sections/DrawingToolSelector.h"
#include "app/sections/ScaleCalibrationSection.h"
#include "app/sections/SpeciesSection.h"
#include "app/sections/SpecimenEntry.h"
#include "app/sections/SpecimensSection.h"
#include "app/toolbar/MainToolbar.h"
#include "app/toolbar/ToolbarModeGroup.h"
#include "base/widgets/Chip.h"
#include "base/widgets/Section.h"
#include "base/widgets/SelectField.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"
#include "specimens/flora/FloraAreaText.h"
#include "specimens/geometry/ShapeArea.h"
#include "specimens/geometry/ShapePath.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTemporaryDir>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// The hand on the canvas at zoom 1 (canvas points are surface points), with modifier keys.
struct EditHand
{
    E2eSession &session;

    void press(QPointF at, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(&session.canvas(), Qt::LeftButton, modifiers, session.toWidget(at));
    }
    void move(QPointF at, Qt::KeyboardModifiers modifiers = {})
    {
        const QPoint local = session.toWidget(at);
        QMouseEvent event(QEvent::MouseMove, local, session.canvas().mapToGlobal(local),
                          Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(&session.canvas(), &event);
    }
    void release(QPointF at, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseRelease(&session.canvas(), Qt::LeftButton, modifiers, session.toWidget(at));
    }
    void drag(const QList<QPointF> &path, Qt::KeyboardModifiers modifiers = {})
    {
        press(path.first(), modifiers);
        for (const QPointF &point : path.mid(1))
            move(point, modifiers);
        release(path.last(), modifiers);
    }
    void doubleClick(QPointF at)
    {
        for (int i = 0; i < 2; ++i) {
            press(at);
            release(at);
        }
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(&session.canvas(), key, modifiers);
    }
    // The side panel opens its sections with a slide: the tool's button is clicked once it shows
    // whole.
    bool chooseTool(DrawingTool tool)
    {
        QTest::qWait(50);
        Section *section = session.main().sidePanel()->section(SectionKey::Species);
        if (!section->isExpanded())
            QTest::mouseClick(section->header(), Qt::LeftButton);
        auto *button = session.find<SpeciesSection>(QStringLiteral("floraSpeciesSection"))
                           ->toolSelector()
                           ->button(tool);
        if (!QTest::qWaitFor(
                [button] {
                    return button->isVisible() && button->height() >= button->sizeHint().height();
                },
                3000))
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return session.state().specimens().drawingTool() == tool;
    }
};

// A freehand square sampled every 20 units, clockwise from its top-left corner: its top edge
// holds vertices 0 to 9.
QList<QPointF> sampledSquare(double left, double top, double side)
{
    QList<QPointF> points;
    const int n = int(side / 20);
    for (int i = 0; i < n; ++i)
        points.append({left + i * 20.0, top});
    for (int i = 0; i < n; ++i)
        points.append({left + side, top + i * 20.0});
    for (int i = 0; i < n; ++i)
        points.append({left + side - i * 20.0, top + side});
    for (int i = 0; i < n; ++i)
        points.append({left, top + side - i * 20.0});
    return points;
}

const Specimen *specimenOfShape(const SpecimenProvider &store, const QString &type)
{
    for (const Specimen &specimen : store.specimens())
        if (specimen.shape() && specimen.shape()->shapeType == type)
            return &specimen;
    return nullptr;
}

} // namespace

// Shape editing through the window: a rectangle and a freehand outline drawn under a
// calibration of 20 units per cm; the rectangle opened by a double click and its corner
// dragged (one undo step, the list's area follows); the freehand outline opened, a run of its
// vertices chosen with Ctrl and a rectangle, redrawn and applied with Enter.
class ShapeEditSessionTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { QSettings().clear(); }
    void cleanup() { QSettings().clear(); }

    void editARectangleAndAFreehandOutline()
    {
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("P3_edit.png"));
        QVERIFY(patternPhoto(1200, 800).save(photo));
        E2eSession session;
        QVERIFY(session.isRunning());
        QVERIFY(session.loadPhoto(photo));
        EditHand hand{session};
        SpecimenProvider &store = session.state().specimens();
        QTest::mouseClick(session.main().toolbar()->modeGroup()->button(AnalysisMode::Flora),
                          Qt::LeftButton);

        // A reference line of 500 units for 25 cm.
        auto *scale = session.find<ScaleCalibrationSection>();
        QVERIFY(scale && scale->isVisible());
        QTest::mouseClick(scale->startButton(), Qt::LeftButton);
        hand.drag({{100, 700}, {200, 700}, {300, 700}});
        hand.drag({{300, 700}, {450, 700}, {600, 700}});
        completeScale(session, QStringLiteral("25"));
        QVERIFY(store.scaleCalibration().isCalibrated);
        QVERIFY(chooseFloraSpecies(session, firstFloraSpecies(session)));

        // A rectangle of 200 × 100 units (50 cm²) and a freehand square of 200 (100 cm²).
        QVERIFY(hand.chooseTool(DrawingTool::Rectangle));
        hand.drag({{600, 100}, {700, 150}, {800, 200}});
        QVERIFY(hand.chooseTool(DrawingTool::Freehand));
        const QList<QPointF> samples = sampledSquare(100, 100, 200);
        hand.drag(samples);
        QCOMPARE(store.specimenCount(SpecimenType::Flora), 2);
        const double pixelsPerCm =
            store.scaleCalibration().pixelLength / store.scaleCalibration().referenceLength;
        QVERIFY(near(pixelsPerCm, 20, 0.1));
        const auto areaChip = [&session] {
            return session.find<SpecimensSection>(QStringLiteral("floraSpecimensSection"))
                ->entries()
                .first()
                ->totalChip()
                ->text();
        };
        const auto totalArea = [&store] {
            double total = 0;
            for (const Specimen &specimen : store.specimens())
                total += specimen.area.value_or(0);
            return total;
        };
        QCOMPARE(areaChip(), floraAreaText(totalArea()));

        // The rectangle opened and its bottom-right corner dragged 50 right and 40 down.
        const qsizetype before = store.history(SpecimenType::Flora).position();
        hand.doubleClick({700, 150});
        hand.drag({{800, 200}, {820, 220}, {850, 240}});
        const Specimen *rectangle = specimenOfShape(store, QStringLiteral("rectangle"));
        QVERIFY(rectangle);
        QVERIFY(near(*rectangle->shape()->width, 250, 1.5));
        QVERIFY(near(*rectangle->shape()->height, 140, 1.5));
        const double expected =
            *rectangle->shape()->width * *rectangle->shape()->height / (pixelsPerCm * pixelsPerCm);
        QVERIFY2(near(*rectangle->area, expected, 1e-6) && near(expected, 87.5, 1.5),
                 qPrintable(QString::number(*rectangle->area)));
        QCOMPARE(store.history(SpecimenType::Flora).position(), before + 1);
        QCOMPARE(areaChip(), floraAreaText(totalArea()));
        hand.key(Qt::Key_Return);
        QCOMPARE(store.history(SpecimenType::Flora).position(), before + 1);

        // The freehand outline opened; Ctrl and a drag over the top edge choose vertices 3 to
        // 7, and a bump drawn above them replaces them.
        hand.doubleClick({200, 200});
        hand.drag({{150, 90}, {200, 100}, {250, 110}}, Qt::ControlModifier);
        const QList<QPointF> bump{{160, 60}, {180, 50}, {200, 40}, {220, 50}, {240, 60}};
        hand.drag(bump);
        hand.key(Qt::Key_Return);
        const Specimen *freehand = specimenOfShape(store, QStringLiteral("freehand"));
        QVERIFY(freehand);
        const QList<QPointF> vertices = parsePath(freehand->shape()->path);
        const QList<QPointF> wanted = samples.mid(0, 3) + bump + samples.mid(8);
        QCOMPARE(vertices.size(), wanted.size());
        for (qsizetype i = 0; i < wanted.size(); ++i)
            QVERIFY2(near(vertices[i].x(), wanted[i].x(), 1.0) &&
                         near(vertices[i].y(), wanted[i].y(), 1.0),
                     qPrintable(QStringLiteral("vertex %1").arg(i)));
        QVERIFY(
            near(*freehand->area, calculatePolygonArea(store.scaleCalibration(), vertices), 1e-9));
        // The bump adds 4 800 units² (12 cm²) to the square's 100 cm².
        QVERIFY2(near(*freehand->area, 112, 1.5), qPrintable(QString::number(*freehand->area)));
        QCOMPARE(store.history(SpecimenType::Flora).position(), before + 2);
        QCOMPARE(areaChip(), floraAreaText(totalArea()));

        // Ctrl+Z takes the replacement back while the outline stays open.
        hand.key(Qt::Key_Z, Qt::ControlModifier);
        freehand = specimenOfShape(store, QStringLiteral("freehand"));
        QCOMPARE(parsePath(freehand->shape()->path).size(), samples.size());
        hand.key(Qt::Key_Escape);
        QCOMPARE(store.specimenCount(SpecimenType::Flora), 2);
    }
};

DUVUVED_TEST(ShapeEditSessionTest)
#include "tst_ShapeEditSession.moc"
