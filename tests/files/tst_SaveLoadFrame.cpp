#include "TestRegistry.h"
#include "tst_SaveLoadFixture.h"

#include "files/AnalysisGatherer.h"

#include <QJsonArray>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// A frame seen at a tilt on the 800 × 600 photo: its far side (the top) shorter.
QuadratFrame tiltedQuadrat()
{
    QuadratFrame frame;
    frame.corners = {QPointF(240, 150), QPointF(560, 150), QPointF(640, 450), QPointF(160, 450)};
    frame.sizeCm = QSizeF(50, 40);
    return frame;
}

QJsonObject storedFrame(const QJsonArray &corners)
{
    return {{"corners", corners},
            {"size", QJsonObject{{"width", 50}, {"height", 40}}},
            {"calibration", "scaleLine"}};
}

QJsonArray relativeCorners(const QuadratFrame &frame)
{
    QJsonArray corners;
    for (const QPointF &corner : frame.corners)
        corners.append(point(corner.x() / 800, corner.y() / 600));
    return corners;
}

} // namespace

// The quadrat fitted to the frame's corners goes into the analysis file with the rectangle
// around it, and a loaded file sets both again; a file without a frame leaves the rectangle
// alone.
class FrameSaveLoadTest : public QObject
{
    Q_OBJECT
private slots:
    void gatheredWithTheQuadrat()
    {
        SaveLoadFixture f;
        f.selection.setFrame(tiltedQuadrat());
        f.selection.setIsLocked(true);
        const AnalysisData data =
            gatherAnalysisData(f.holders(), QStringLiteral("n"), QSizeF(800, 600));
        QCOMPARE(data.quadratFrame, std::optional<QuadratFrame>(tiltedQuadrat()));
        QCOMPARE(data.selectionArea, (std::optional<SelectionArea>{{160, 150, 480, 300}}));

        f.selection.setFrame(std::nullopt);
        QVERIFY(
            !gatherAnalysisData(f.holders(), QStringLiteral("n"), QSizeF(800, 600)).quadratFrame);
    }

    void loadedFrameSetsTheCornersAndTheRectangle()
    {
        SaveLoadFixture f;
        f.load(analysisFile({{"quadratFrame", storedFrame(relativeCorners(tiltedQuadrat()))}}));
        QCOMPARE(f.selection.frame(), std::optional<QuadratFrame>(tiltedQuadrat()));
        QCOMPARE(f.selection.selection(), (std::optional<SelectionArea>{{160, 150, 480, 300}}));
        QVERIFY(f.selection.isLocked());
        QCOMPARE(f.shown.last().severity, Severity::Success);

        // A file of the rectangle alone takes the frame away.
        f.load(analysisFile());
        QVERIFY(!f.selection.frame());
        QCOMPARE(f.selection.selection(), (std::optional<SelectionArea>{{100, 150, 400, 300}}));
    }

    void crossedCornersLoadTheRectangleWithAWarning()
    {
        SaveLoadFixture f;
        f.selection.setFrame(tiltedQuadrat());
        QuadratFrame crossed = tiltedQuadrat();
        std::swap(crossed.corners[1], crossed.corners[2]);
        f.load(analysisFile({{"quadratFrame", storedFrame(relativeCorners(crossed))}}));
        QVERIFY(!f.selection.frame());
        QCOMPARE(f.selection.selection(), (std::optional<SelectionArea>{{100, 150, 400, 300}}));
        QCOMPARE(f.shown.size(), 2);
        QCOMPARE(f.shown.first().severity, Severity::Warning);
        QVERIFY(f.shown.first().message.contains(QStringLiteral("frame")));
    }
};

DUVUVED_TEST(FrameSaveLoadTest)
#include "tst_SaveLoadFrame.moc"
