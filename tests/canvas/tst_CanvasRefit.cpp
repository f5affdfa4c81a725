#include "TestRegistry.h"

#include "canvas/CanvasRefit.h"
#include "files/AnalysisFileGeometry.h"

#include <QTest>

#include <cmath>

using namespace duvuved;

Q_DECLARE_METATYPE(duvuved::ImageInfo)

namespace {

AnalysisFileGeometry fileGeometry(const ImageInfo &info)
{
    return AnalysisFileGeometry::fitted(info.naturalWidth, info.naturalHeight, info.width,
                                        info.height);
}

} // namespace

// A position moved to the surface of a photo loaded over the work lands where an analysis
// file saved on the old surface and read on the new one puts it.
class CanvasRefitTest : public QObject
{
    Q_OBJECT
private slots:
    void movesAsAnAnalysisFileDoes_data()
    {
        QTest::addColumn<ImageInfo>("before");
        QTest::addColumn<ImageInfo>("after");
        const ImageInfo small{640, 480, 1600, 1200, QStringLiteral("a.jpg")};
        QTest::newRow("same photo, larger window")
            << small << ImageInfo{1066, 800, 1600, 1200, QStringLiteral("a.jpg")};
        QTest::newRow("same photo, smaller window")
            << ImageInfo{1066, 800, 1600, 1200, QStringLiteral("a.jpg")} << small;
        // Another photo of other proportions: the work keeps its place relative to the photo,
        // stretched with it.
        QTest::newRow("narrower photo")
            << small << ImageInfo{450, 800, 900, 1600, QStringLiteral("b.jpg")};
        // A surface that does not fit the photo exactly: the photo sits centred in it.
        QTest::newRow("photo off centre")
            << ImageInfo{700, 480, 1600, 1200, QStringLiteral("a.jpg")}
            << ImageInfo{1066, 900, 1600, 1200, QStringLiteral("a.jpg")};
    }
    void movesAsAnAnalysisFileDoes()
    {
        QFETCH(ImageInfo, before);
        QFETCH(ImageInfo, after);
        const std::optional<CanvasRefit> refit = CanvasRefit::between(before, after);
        QVERIFY(refit);
        const AnalysisFileGeometry from = fileGeometry(before);
        const AnalysisFileGeometry to = fileGeometry(after);
        for (const QPointF point : {QPointF(35, 5), QPointF(101.25, 47.5), QPointF(600.5, 479)}) {
            const QPointF throughFile = to.canvasPoint(from.relativePoint(point));
            const QPointF moved = refit->point(point);
            QVERIFY2(std::abs(moved.x() - throughFile.x()) < 1e-9 &&
                         std::abs(moved.y() - throughFile.y()) < 1e-9,
                     qPrintable(QStringLiteral("%1,%2").arg(moved.x()).arg(moved.y())));
        }
        QVERIFY(std::abs(refit->horizontal(20) / to.width() - 20 / from.width()) < 1e-12);
        QVERIFY(std::abs(refit->vertical(20) / to.height() - 20 / from.height()) < 1e-12);

        // What lies beside the photo stays beside it, where a file would hold it to the edge.
        const QPointF outside = refit->point({-10, 500});
        QVERIFY(std::abs((outside.x() - to.offsetX()) / to.width() -
                         (-10 - from.offsetX()) / from.width()) < 1e-12);
        QVERIFY(std::abs((outside.y() - to.offsetY()) / to.height() -
                         (500 - from.offsetY()) / from.height()) < 1e-12);
    }

    void nothingMovesOnTheSameSurface()
    {
        const ImageInfo info{640, 480, 1600, 1200, QStringLiteral("a.jpg")};
        QVERIFY(!CanvasRefit::between(info, info));
        // Another photo of the same size on the same surface leaves the work where it is.
        QVERIFY(!CanvasRefit::between(info, ImageInfo{640, 480, 1600, 1200, QStringLiteral("b")}));
        QVERIFY(CanvasRefit::between(info, ImageInfo{640, 480, 1600, 1000, QStringLiteral("a")}));
    }
};

DUVUVED_TEST(CanvasRefitTest)
#include "tst_CanvasRefit.moc"
