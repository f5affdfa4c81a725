#include "TestLayers.h"
#include "TestRegistry.h"

#include "base/Messages.h"
#include "canvas/AnalysisCanvas.h"
#include "canvas/ImageLayer.h"
#include "canvas/ImageProvider.h"
#include "canvas/ImagePyramid.h"
#include "canvas/LayerFactory.h"
#include "canvas/LayerSystem.h"
#include "canvas/PhotoFrames.h"
#include "canvas/RotationControl.h"
#include "canvas/ZoomProvider.h"

#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace duvuved;
using duvuved::test::RecordingLayer;

// The canvas widget in a window, at an offset so window and widget pixels differ.
class AnalysisCanvasTest : public QObject
{
    Q_OBJECT

    struct Rig
    {
        QStringList journal; // outlives the layers that write to it
        Messages messages;
        ImageProvider image;
        ZoomProvider zoom;
        QWidget window;
        AnalysisCanvas *canvas = nullptr;

        Rig()
        {
            messages.load(QStringLiteral("en"));
            window.resize(1100, 900);
            canvas = new AnalysisCanvas(messages, image, zoom, &window);
            canvas->setGeometry(100, 50, 1000, 800);
            window.show();
        }
        void recordSelection()
        {
            canvas->layerSystem().factory().setCreator(LayerName::Selection, [this] {
                return std::make_unique<RecordingLayer>(QStringLiteral("selection"), journal);
            });
            canvas->layerSystem().rebuildLayers();
        }
        RecordingLayer *selection()
        {
            return canvas->layerSystem().layerAs<RecordingLayer>(LayerName::Selection);
        }
        ImageLayer *imageLayer()
        {
            return canvas->layerSystem().layerAs<ImageLayer>(LayerName::Image);
        }
    };

    QTemporaryDir m_dir;
    QString m_photo;
    QString m_detailed; // fine detail, so quick and sharp frames differ

private slots:
    void initTestCase()
    {
        // Red on the left half, blue on the right.
        QImage photo(1760, 1320, QImage::Format_RGB32);
        photo.fill(Qt::red);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = photo.width() / 2; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(0, 0, 255));
        m_photo = m_dir.filePath(QStringLiteral("halves.png"));
        QVERIFY(photo.save(m_photo));

        QImage detailed(3000, 2000, QImage::Format_RGB32);
        for (int y = 0; y < detailed.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(detailed.scanLine(y));
            for (int x = 0; x < detailed.width(); ++x)
                line[x] = qRgb((x * 37 + y * 11) % 256, (x ^ y) % 256, (x * y) % 251);
        }
        m_detailed = m_dir.filePath(QStringLiteral("detailed.png"));
        QVERIFY(detailed.save(m_detailed));
    }

    void paintsThePhotoContainFitOnTheBackground()
    {
        Rig rig;
        const QColor background(0xf0, 0xf0, 0xf0);
        QImage frame = rig.canvas->grab().toImage();
        QCOMPARE(frame.pixelColor(500, 400), background); // INITIAL: nothing drawn

        QVERIFY(rig.image.handleImageLoad(m_photo));
        rig.canvas->setLayerInputs({AnalysisMode::Categories, WorkflowStep::ImageLoaded});
        // Window 1100 × 900: 1760 × 1320 fits 880 × 720 as 880 × 660, shown 1000 × 750
        // in the 1000 × 800 canvas, with bands of 25 px above and below.
        QCOMPARE(rig.canvas->pixelSize(), QSize(880, 660));
        frame = rig.canvas->grab().toImage();
        QCOMPARE(frame.pixelColor(250, 400), QColor(Qt::red));
        QCOMPARE(frame.pixelColor(750, 400), QColor(Qt::blue));
        QCOMPARE(frame.pixelColor(500, 10), background);
        QCOMPARE(frame.pixelColor(500, 790), background);

        // Zoom 2 from the top-left corner: the left (red) half fills the canvas.
        rig.zoom.setZoomLevel(2);
        frame = rig.canvas->grab().toImage();
        QCOMPARE(frame.pixelColor(900, 400), QColor(Qt::red));
        // Turned 180° about the surface centre: blue on the left.
        rig.zoom.resetZoom();
        rig.image.setImageRotation(180);
        frame = rig.canvas->grab().toImage();
        QCOMPARE(frame.pixelColor(250, 400), QColor(Qt::blue));
        QCOMPARE(frame.pixelColor(750, 400), QColor(Qt::red));
    }

    // A view costly to draw sharp shows the coarser copy at once and the sharp pixels, made on
    // the worker, in a later frame: the same pixels a frame drawn sharp at once shows.
    void sharpPixelsFollowTheQuickFrame()
    {
        Rig rig;
        QVERIFY(rig.image.handleImageLoad(m_detailed));
        rig.canvas->setLayerInputs({AnalysisMode::Categories, WorkflowStep::ImageLoaded});
        PhotoFrames &frames = rig.canvas->layerSystem().photoFrames();
        // The reduced copies are made on a worker too.
        QTRY_VERIFY(rig.image.imagePyramid()->hasLevel(1));
        frames.waitUntilIdle();
        // Each shows the photo reduced, from the full pixels or from the half copy.
        for (const double zoom : {1.2, 1.7, 2.5}) {
            rig.zoom.setZoomLevel(zoom);
            const QImage quick = rig.canvas->grab().toImage();
            QVERIFY(!rig.imageLayer()->isSharp());
            QVERIFY(!frames.isIdle());
            frames.waitUntilIdle();
            const QImage sharp = rig.canvas->grab().toImage();
            QVERIFY(rig.imageLayer()->isSharp());
            QVERIFY(sharp != quick);

            // The same view drawn sharp at once, by a layer that has no worker.
            rig.canvas->layerSystem().factory().setCreator(LayerName::Image, [&rig] {
                return LayerFactory::createImageLayer(rig.image.imagePyramid(), 0.0);
            });
            rig.canvas->layerSystem().rebuildLayers();
            QCOMPARE(rig.canvas->grab().toImage(), sharp);
            rig.canvas->layerSystem().factory().setCreator(LayerName::Image, [&rig] {
                return LayerFactory::createImageLayer(rig.image.imagePyramid(), 0.0,
                                                      &rig.canvas->layerSystem().photoFrames());
            });
            rig.canvas->layerSystem().rebuildLayers();
        }
    }

    // The layers are made anew on every zoom and pan: the new photo layer paints into the
    // pixels the one before held (here the sharp ones made on the worker), not into fresh memory.
    void aZoomPaintsIntoTheFrameAlreadyInMemory()
    {
        Rig rig;
        QVERIFY(rig.image.handleImageLoad(m_detailed));
        rig.canvas->setLayerInputs({AnalysisMode::Categories, WorkflowStep::ImageLoaded});
        PhotoFrames &frames = rig.canvas->layerSystem().photoFrames();
        QTRY_VERIFY(rig.image.imagePyramid()->keptLevelsToMake().empty());
        rig.zoom.setZoomLevel(1.5);
        rig.canvas->grab();
        frames.waitUntilIdle();
        rig.canvas->grab();
        QVERIFY(rig.imageLayer()->isSharp());
        const uchar *held = std::as_const(*rig.imageLayer()).pixels().constBits();

        rig.zoom.setPanOffset(QPointF(-40, -25));
        const QImage quick = rig.canvas->grab().toImage();
        QVERIFY(!rig.imageLayer()->isSharp());
        QCOMPARE(std::as_const(*rig.imageLayer()).pixels().constBits(), held);
        // The same quick frame as one painted into fresh memory: nothing of the old one is left.
        rig.canvas->layerSystem().rebuildLayers();
        frames.takeSpare();
        QCOMPARE(rig.canvas->grab().toImage(), quick);
        QVERIFY(std::as_const(*rig.imageLayer()).pixels().constBits() != held);
    }

    // A large photo is decoded on a worker: the window goes on painting, its preview shows as
    // the photo at once with everything the full photo will have, and the full pixels follow.
    // A photo large enough to be decoded on the worker, a preview first.
    static QImage largePhoto()
    {
        QImage large(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < large.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(large.scanLine(y));
            for (int x = 0; x < large.width(); ++x)
                line[x] = qRgb((x * 13) % 256, (y * 7) % 256, (x + y) % 256);
        }
        return large;
    }

    void largePhotoShowsItsPreviewWhileItDecodes()
    {
        const QImage large = largePhoto();
        const QString path = m_dir.filePath(QStringLiteral("large.jpg"));
        QVERIFY(large.save(path, "JPEG", 95));
        const QString small = m_dir.filePath(QStringLiteral("small.png"));
        QVERIFY(large.scaled(400, 300).save(small));

        Rig rig;
        rig.canvas->setLayerInputs({AnalysisMode::Categories, WorkflowStep::ImageLoaded});
        struct PaintCounter : QObject
        {
            ImageProvider *image = nullptr;
            int whileLoading = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint && image->isLoading())
                    ++whileLoading;
                return false;
            }
        } paints;
        paints.image = &rig.image;
        rig.canvas->installEventFilter(&paints);
        QSignalSpy shown(&rig.image, &ImageProvider::imageChanged);
        auto *badge = rig.canvas->findChild<QWidget *>(QStringLiteral("photoLoading"));
        QVERIFY(badge);

        rig.image.loadImage(path);
        QVERIFY(rig.image.isLoading()); // back before the photo is decoded
        QVERIFY(!rig.image.hasImage());
        QVERIFY(badge->isVisible());
        QTRY_COMPARE(shown.count(), 1);
        // The preview, with the full photo's size and fit.
        QCOMPARE(rig.image.imageInfo()->naturalWidth, 4000);
        QCOMPARE(rig.image.imageInfo()->naturalHeight, 3000);
        QCOMPARE(rig.canvas->pixelSize(), QSize(880, 660));
        if (rig.image.isLoading()) {
            QVERIFY(rig.image.image().width() < 4000);
            rig.canvas->update();
        }
        rig.image.waitUntilLoaded();
        QCOMPARE(rig.image.image().size(), QSize(4000, 3000));
        QCOMPARE(shown.count(), 1);
        QVERIFY(paints.whileLoading > 0);
        QVERIFY(!badge->isVisible());

        // A photo asked for while another decodes replaces it for good.
        rig.image.loadImage(path);
        QVERIFY(rig.image.isLoading());
        QVERIFY(rig.image.handleImageLoad(small));
        rig.image.waitUntilLoaded();
        QCOMPARE(rig.image.imageInfo()->filename, QStringLiteral("small.png"));
        QCOMPARE(rig.image.image().size(), QSize(400, 300));
    }

    // The first frame of a photo paints into memory readied while the photo decodes, not into
    // memory faulted in page by page as the interface writes it (17 ms at 1600 x 1000).
    void theFirstPhotoPaintsIntoMemoryReadiedBeforeIt()
    {
        const QString path = m_dir.filePath(QStringLiteral("readied.jpg"));
        QVERIFY(largePhoto().save(path, "JPEG", 90));
        Messages messages;
        messages.load(QStringLiteral("en"));
        ImageProvider image;
        ZoomProvider zoom;
        // Never shown, so no frame takes the memory readied.
        AnalysisCanvas canvas(messages, image, zoom);
        canvas.resize(640, 480);
        const QSize device = canvas.size() * canvas.devicePixelRatio();
        PhotoFrames &frames = canvas.layerSystem().photoFrames();
        QVERIFY(!frames.hasSpare(device));
        image.loadImage(path);
        QVERIFY(image.isLoading());
        QTRY_VERIFY(frames.hasSpare(device));
        image.waitUntilLoaded();
    }

    // The full photo after its preview is drawn on the worker: the frame on screen stays as it
    // is until the sharp one is made (the interface draws nothing from the full photo), then
    // shows what a frame drawn afresh shows.
    void theFullPhotoAfterItsPreviewIsDrawnOnTheWorker()
    {
        QImage large(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < large.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(large.scanLine(y));
            for (int x = 0; x < large.width(); ++x)
                line[x] = qRgb((x * 13) % 256, (y * 7) % 256, (x ^ y) % 256);
        }
        const QString path = m_dir.filePath(QStringLiteral("sharper.jpg"));
        QVERIFY(large.save(path, "JPEG", 95));

        Rig rig;
        rig.canvas->setLayerInputs({AnalysisMode::Categories, WorkflowStep::ImageLoaded});
        QSignalSpy shown(&rig.image, &ImageProvider::imageChanged);
        QImage preview;
        int renders = 0;
        // The first frame once the full pixels are in.
        QImage atArrival;
        bool sharpAtArrival = true;
        QObject::connect(&rig.image, &ImageProvider::imagePixelsChanged, rig.canvas, [&] {
            rig.canvas->grab();
            atArrival = std::as_const(*rig.imageLayer()).pixels();
            sharpAtArrival = rig.imageLayer()->isSharp();
        });
        rig.image.loadImage(path);
        QTRY_COMPARE(shown.count(), 1);
        rig.canvas->grab();
        // The photo's pixels under the loading badge.
        preview = std::as_const(*rig.imageLayer()).pixels();
        renders = rig.imageLayer()->cacheRenders();
        rig.image.waitUntilLoaded();
        QCOMPARE(rig.image.image().size(), QSize(4000, 3000));
        if (atArrival.isNull())
            QSKIP("the full photo was decoded before its preview");

        QCOMPARE(atArrival, preview);
        QVERIFY(!sharpAtArrival);
        QCOMPARE(rig.imageLayer()->cacheRenders(), renders);
        rig.canvas->layerSystem().photoFrames().waitUntilIdle();
        const QImage sharp = rig.canvas->grab().toImage();
        QVERIFY(rig.imageLayer()->isSharp());
        QVERIFY(std::as_const(*rig.imageLayer()).pixels() != preview);
        QCOMPARE(rig.imageLayer()->cacheRenders(), renders);

        // The same view drawn afresh at once, by a layer that has no worker.
        rig.canvas->layerSystem().factory().setCreator(LayerName::Image, [&rig] {
            return LayerFactory::createImageLayer(rig.image.imagePyramid(), 0.0);
        });
        rig.canvas->layerSystem().rebuildLayers();
        QCOMPARE(rig.canvas->grab().toImage(), sharp);
    }

    void photoPixelsAreReusedWhileOnlyOverlaysChange()
    {
        Rig rig;
        QVERIFY(rig.image.handleImageLoad(m_photo));
        rig.canvas->setLayerInputs({AnalysisMode::Categories, WorkflowStep::ImageLoaded});
        rig.canvas->grab();
        QCOMPARE(rig.imageLayer()->cacheRenders(), 1);
        rig.canvas->layerSystem().requestRedraw();
        rig.canvas->setLayerInputs({AnalysisMode::Categories, WorkflowStep::AreaSelected});
        rig.canvas->grab();
        rig.canvas->grab();
        QCOMPARE(rig.imageLayer()->cacheRenders(), 1);
        rig.image.setImageRotation(5);
        rig.canvas->grab();
        QCOMPARE(rig.imageLayer()->cacheRenders(), 2);
        rig.canvas->resize(900, 700);
        rig.canvas->grab();
        QCOMPARE(rig.imageLayer()->cacheRenders(), 3);
    }

    void mouseReachesTheLayerInCanvasSpace()
    {
        Rig rig;
        QVERIFY(rig.image.handleImageLoad(m_photo));
        rig.recordSelection();
        rig.canvas->setLayerInputs({AnalysisMode::Categories, WorkflowStep::ImageLoaded});
        rig.zoom.setZoomLevel(2);
        rig.zoom.setPanOffset(QPointF(-100, -50));
        rig.journal.clear();

        // Widget (500, 425) is window (600, 475): surface ((500 − 0) × 0.88, (425 − 25) × 0.88).
        QTest::mouseClick(rig.canvas, Qt::LeftButton, {}, QPoint(500, 425));
        QCOMPARE(rig.journal,
                 (QStringList{QStringLiteral("selection:down"), QStringLiteral("selection:up:0")}));
        QCOMPARE(rig.selection()->lastCanvasPoint, QPointF((440 + 100) / 2.0, (352 + 50) / 2.0));
    }

    void leavingTheSurfaceReleases()
    {
        Rig rig;
        QVERIFY(rig.image.handleImageLoad(m_photo));
        rig.recordSelection();
        rig.canvas->setLayerInputs({AnalysisMode::Categories, WorkflowStep::ImageLoaded});
        rig.selection()->dragsOnPress = true;
        rig.journal.clear();

        QTest::mousePress(rig.canvas, Qt::LeftButton, {}, QPoint(500, 400));
        QTest::mouseMove(rig.canvas, QPoint(520, 410));
        QVERIFY(rig.selection()->isDragging());
        // Dragged out past the left edge: handled as a release, once.
        QMouseEvent out(QEvent::MouseMove, QPointF(-5, 410),
                        rig.canvas->mapTo(&rig.window, QPointF(-5, 410)),
                        rig.canvas->mapToGlobal(QPointF(-5, 410)), Qt::NoButton, Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(rig.canvas, &out);
        QVERIFY(!rig.selection()->isDragging());
        QTest::mouseRelease(rig.canvas, Qt::LeftButton, {}, QPoint(-5, 410));
        QCOMPARE(rig.journal.filter(QStringLiteral(":up")),
                 QStringList{QStringLiteral("selection:up:0")});

        // Moving onto the rotation panel is leaving the surface too.
        rig.journal.clear();
        QTest::mousePress(rig.canvas, Qt::LeftButton, {}, QPoint(500, 300));
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&rig.canvas->rotationControl(), &enter);
        QCOMPARE(rig.journal.filter(QStringLiteral(":up")),
                 QStringList{QStringLiteral("selection:up:0")});
    }

    void windowKeysReachTheLayers()
    {
        Rig rig;
        rig.recordSelection();
        rig.canvas->setLayerInputs({AnalysisMode::Categories, WorkflowStep::ImageLoaded});
        rig.selection()->takesKeys = true;
        rig.journal.clear();
        QTest::keyClick(&rig.window, Qt::Key_Escape);
        QTest::keyClick(&rig.window, Qt::Key_Space);
        QTest::keyClick(&rig.window, Qt::Key_Return);
        QCOMPARE(rig.journal, (QStringList{QStringLiteral("selection:key:Escape"),
                                           QStringLiteral("selection:key: "),
                                           QStringLiteral("selection:key:Enter")}));
    }

    void rotationControlFollowsItsConditions()
    {
        Rig rig;
        QVERIFY(rig.image.handleImageLoad(m_photo));
        RotationControl &rotation = rig.canvas->rotationControl();
        QVERIFY(rotation.isHidden());
        rig.canvas->setLayerInputs({AnalysisMode::Categories, WorkflowStep::ImageLoaded});
        QVERIFY(!rotation.isHidden());
        // Centred, 16 px above the canvas's bottom edge.
        QCOMPARE(rotation.geometry().bottom() + 1, 800 - 16);
        QVERIFY(qAbs(rotation.geometry().center().x() - 500) <= 1);

        QSignalSpy rotated(&rotation, &RotationControl::rotatedByUser);
        QVERIFY(!rotation.resetButton()->isEnabled());
        for (int i = 0; i < 40; ++i)
            QTest::mouseClick(rotation.rotateRightButton(), Qt::LeftButton);
        // The buttons do not clamp; the slider rests at its end.
        QCOMPARE(rig.image.imageRotation(), 200.0);
        QCOMPARE(rotation.slider()->value(), 360);
        QCOMPARE(rotated.count(), 40);
        rotation.slider()->setValue(-15); // half degrees
        QCOMPARE(rig.image.imageRotation(), -7.5);
        QTest::mouseClick(rotation.resetButton(), Qt::LeftButton);
        QCOMPARE(rig.image.imageRotation(), 0.0);
        // The copy follows the holder.
        rig.image.setImageRotation(-30);
        QCOMPARE(rotation.angle(), -30.0);
        QCOMPARE(rotation.slider()->value(), -60);

        // Closed, it stays hidden until the conditions turn false and true again.
        QTest::mouseClick(rotation.closeButton(), Qt::LeftButton);
        QVERIFY(rotation.isHidden());
        rig.canvas->setLayerInputs({AnalysisMode::Categories, WorkflowStep::AreaSelected});
        QVERIFY(rotation.isHidden());
        rig.canvas->setSelectionState(false, true); // a selection drag
        rig.canvas->setSelectionState(false, false);
        QVERIFY(!rotation.isHidden());
        rig.canvas->setSelectionState(true, false); // locked
        QVERIFY(rotation.isHidden());
        rig.canvas->setSelectionState(false, false);
        rig.canvas->setLayerInputs({AnalysisMode::Fauna, WorkflowStep::ImageLoaded});
        QVERIFY(rotation.isHidden());
    }
};

DUVUVED_TEST(AnalysisCanvasTest)
#include "tst_AnalysisCanvas.moc"
