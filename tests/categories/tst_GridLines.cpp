#include "TestRegistry.h"

#include "LayerTestRig.h"

#include "categories/CategorySets.h"

#include <QTest>

#include <cmath>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// The sum of the channel differences of two colours.
int distance(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// The grid's lines and the first cell's number as they read in widget pixels.
struct GridOnScreen
{
    int line = 0; // the left line's width, halfway down the first cell
    QRect number; // the number's ink, from the cell's top-left corner
};

GridOnScreen gridOnScreen(const ScreenView &view)
{
    LayerTestRig rig(WorkflowStep::GridConfigured, view);
    const QSizeF sight = duvuved::test::photoInSight(rig.canvas->pixelSize(), view.zoom);
    const SelectionArea area{0.1 * sight.width(), 0.1 * sight.height(), 0.6 * sight.width(),
                             0.6 * sight.height()};
    rig.selection.setSelection(area);
    rig.selection.setIsLocked(true);
    rig.grid.setGrid({4, 4});
    rig.categories.setCategories(simpleCategorySet());
    const QImage frame = rig.frame();
    const QPoint corner = rig.at({area.x, area.y});
    const QPoint below = rig.at({area.x, area.y + area.height / 8});
    const QPoint farCorner = rig.at({area.x + area.width / 4, area.y + area.height / 4});
    const auto yellow = [](const QColor &c) {
        return c.red() > 180 && c.green() > 180 && c.blue() < 120;
    };
    GridOnScreen grid;
    grid.line = inkRun(frame, below, {1, 0}, yellow);
    // Inside the first cell, clear of its lines.
    grid.number = inkBox(frame, QRect(corner + QPoint(3, 3), farCorner - QPoint(3, 3)), yellow)
                      .translated(-corner);
    return grid;
}

} // namespace

// The grid's lines stay visible whatever the scale of the surface to the widget: a line one
// canvas unit wide shown at 0.95 of a pixel still covers whole pixels.
class GridLinesTest : public QObject
{
    Q_OBJECT
private slots:
    // A grid read in a window of any size, at any zoom: its lines one pixel wide, its cell
    // numbers the same height and at the same place in their cell, in widget pixels.
    void linesAndNumbersKeepTheirSizeOnScreen_data() { addScreenViewRows(); }
    void linesAndNumbersKeepTheirSizeOnScreen()
    {
        QFETCH(ScreenView, view);
        const GridOnScreen reference = gridOnScreen({});
        QCOMPARE(reference.line, 1);
        QVERIFY(!reference.number.isNull());
        const GridOnScreen shown = gridOnScreen(view);
        QCOMPARE(shown.line, reference.line);
        const auto text = [](const QRect &r) {
            return QStringLiteral("%1,%2 %3x%4")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height());
        };
        const QString both =
            text(shown.number) + QStringLiteral(" against ") + text(reference.number);
        QVERIFY2(sameOnScreen(shown.number.height(), reference.number.height()), qPrintable(both));
        QVERIFY2(sameOnScreen(shown.number.left(), reference.number.left()), qPrintable(both));
        QVERIFY2(sameOnScreen(shown.number.bottom(), reference.number.bottom()), qPrintable(both));
    }

    void everyLineShowsAtEveryScale_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("filled");
        for (const double scale : {0.7, 0.95, 1.3}) {
            QTest::addRow("%.2f, bare", scale) << scale << false;
            QTest::addRow("%.2f, every cell filled", scale) << scale << true;
        }
    }
    void everyLineShowsAtEveryScale()
    {
        QFETCH(double, scale);
        QFETCH(bool, filled);
        LayerTestRig rig(WorkflowStep::GridConfigured);
        rig.window.resize(1400, 1100);
        const SelectionArea area{50.3, 40.7, 700.1, 510.9};
        const GridDimensions dimensions{15, 15};
        rig.selection.setSelection(area);
        rig.selection.setIsLocked(true);
        rig.grid.setGrid(dimensions);
        rig.categories.setCategories(simpleCategorySet());
        if (filled) {
            CellCategories cells;
            for (int cell = 1; cell <= dimensions.rows * dimensions.cols; ++cell)
                cells.insert(cell, simpleCategorySet().at(2));
            rig.categories.setCellCategories(cells);
        }
        // The surface of 800 × 600 shown contain-fit at `scale`, without bands.
        rig.canvas->setGeometry(0, 0, qRound(800 * scale), qRound(600 * scale));
        const double s = std::min(rig.canvas->width() / 800.0, rig.canvas->height() / 600.0);
        const QImage frame = rig.canvas->grab().toImage();
        const double cellWidth = area.width / dimensions.cols;
        const double cellHeight = area.height / dimensions.rows;

        // Along each line, away from the numbers, some pixel within two of where the line
        // falls differs plainly from the inside of the cell beside it.
        const auto shows = [&](QPointF onLine, QPointF across, QPointF inside) {
            const QColor reference = frame.pixelColor((inside * s).toPoint());
            for (int step = -2; step <= 2; ++step) {
                const QPoint pixel = (onLine * s + across * step).toPoint();
                if (frame.rect().contains(pixel) &&
                    distance(frame.pixelColor(pixel), reference) > 60)
                    return true;
            }
            return false;
        };
        for (int i = 0; i <= dimensions.cols; ++i) {
            const double x = area.x + i * cellWidth;
            const double y = area.y + 3 * cellHeight + 0.8 * cellHeight;
            const double side = i < dimensions.cols ? 0.5 : -0.5;
            QVERIFY2(shows({x, y}, {1, 0}, {x + side * cellWidth, y}),
                     qPrintable(QStringLiteral("vertical line %1").arg(i)));
        }
        for (int i = 0; i <= dimensions.rows; ++i) {
            const double x = area.x + 4 * cellWidth + 0.7 * cellWidth;
            const double y = area.y + i * cellHeight;
            const double side = i < dimensions.rows ? 0.5 : -0.5;
            QVERIFY2(shows({x, y}, {0, 1}, {x, y + side * cellHeight}),
                     qPrintable(QStringLiteral("horizontal line %1").arg(i)));
        }
    }
};

DUVUVED_TEST(GridLinesTest)
#include "tst_GridLines.moc"
