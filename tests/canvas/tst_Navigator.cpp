/*
 * Drives the navigator panel through a real window and checks how it reacts to zoom, keys and the
 * mouse. Each test builds a fresh Rig and changes the zoom level. It then sends clicks, key
 * presses or hand-built mouse events, and reads back the panel's position, visibility and drag
 * state, or the zoom provider's pan offset. The panel opens once the zoom passes 1.2 and is first
 * placed against the window's lower right. Its header drags it within the window, and its
 * thumbnail either recentres the view or drags it.
 */
#include "TestRegistry.h"

#include "base/Messages.h"
#include "canvas/ImageProvider.h"
#include "canvas/Navigator.h"
#include "canvas/NavigatorThumbnail.h"
#include "canvas/ZoomProvider.h"

#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace duvuved;

class NavigatorTest : public QObject
{
    Q_OBJECT

    struct Rig
    {
        // The providers are declared before the window, so the window is destroyed first and takes
        // the navigator, its child, with it before the objects the navigator was built with go
        // away.
        Messages messages;
        ImageProvider image;
        ZoomProvider zoom;
        QWidget window;
        Navigator *navigator = nullptr;

        explicit Rig(const QString &photo)
        {
            messages.load(QStringLiteral("en"));
            window.resize(1000, 800);
            // The lambda reads the window's size each time it is called, so a later resize, as in
            // the small-window test, is seen without setting the source again.
            image.setWindowSizeSource([this] { return QSizeF(window.size()); });
            navigator = new Navigator(messages, image, zoom, &window);
            image.handleImageLoad(photo);
            window.show();
        }
        NavigatorThumbnail *thumbnail() { return navigator->thumbnail(); }
    };

    static void send(QWidget *target, QEvent::Type type, QPointF local, QPointF global,
                     Qt::MouseButtons buttons)
    {
        // Presses name the left button as the one that changed, while moves name none. The held
        // state therefore rests only on `buttons`, which is how a test ends a drag by moving with
        // NoButton.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        // The local point is passed as both local and scene position. The header test keeps it
        // fixed while the global point varies, so the panel follows the global position.
        QMouseEvent event(type, local, local, global, button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }

    // Holds the generated photo for every test and is removed with the test object.
    QTemporaryDir m_dir;
    QString m_photo;

private slots:
    void initTestCase()
    {
        // A 300 × 200 photo gives the 150 × 100 thumbnail checked later, half size in each
        // direction.
        QImage photo(300, 200, QImage::Format_RGB32);
        photo.fill(Qt::darkYellow);
        m_photo = m_dir.filePath(QStringLiteral("photo.png"));
        QVERIFY(photo.save(m_photo));
    }

    void opensAboveOnePointTwoAndClosesOnlyBelow()
    {
        Rig rig(m_photo);
        QVERIFY(rig.navigator->isHidden());
        rig.zoom.setZoomLevel(1.3);
        QVERIFY(rig.navigator->isOpen());
        QVERIFY(!rig.navigator->isHidden());
        // First placement: 200 px in from the window's right and bottom edges.
        QCOMPARE(rig.navigator->panelPosition(), QPoint(800, 600));
        QCOMPARE(rig.navigator->pos(), QPoint(800, 600));
        QVERIFY(rig.navigator->closeButton()->isHidden());

        // At exactly 1.2 an open panel stays open, and only now does its close button appear.
        rig.zoom.setZoomLevel(1.2);
        QVERIFY(rig.navigator->isOpen());
        QVERIFY(!rig.navigator->closeButton()->isHidden());
        QTest::mouseClick(rig.navigator->closeButton(), Qt::LeftButton);
        QVERIFY(!rig.navigator->isOpen());
        QVERIFY(rig.navigator->isHidden());

        // Escape while closed does nothing; opened again it is where it was.
        QTest::keyClick(&rig.window, Qt::Key_Escape);
        // Zoom 2 shows the panel again, at its last position rather than placed afresh.
        rig.zoom.setZoomLevel(2);
        QCOMPARE(rig.navigator->panelPosition(), QPoint(800, 600));
        // Escape on an open panel moves it to (400, 300) in the 1000 × 800 window.
        QTest::keyClick(&rig.window, Qt::Key_Escape);
        QCOMPARE(rig.navigator->panelPosition(), QPoint(400, 300));
    }

    void escapePlacementKeepsFiftyPixelsInSmallWindows()
    {
        Rig rig(m_photo);
        // The window is resized after the Rig is built, and the size source reads the new 250 ×
        // 220. The Escape placement then stops at 50 px from the top left.
        rig.window.resize(250, 220);
        rig.zoom.setZoomLevel(2);
        QTest::keyClick(&rig.window, Qt::Key_Escape);
        QCOMPARE(rig.navigator->panelPosition(), QPoint(50, 50));
    }

    void headerDragStaysInsideTheWindow()
    {
        Rig rig(m_photo);
        rig.zoom.setZoomLevel(2);
        QWidget *header = rig.navigator->header();
        const QPointF local(10, 5);
        // The press is at global (0, 0), and later moves are measured from it. A move to (-30,
        // -20) takes the panel from (800, 600) to (770, 580).
        send(header, QEvent::MouseButtonPress, local, QPointF(0, 0), Qt::LeftButton);
        QVERIFY(rig.navigator->isDraggingPanel());
        send(header, QEvent::MouseMove, local, QPointF(-30, -20), Qt::LeftButton);
        QCOMPARE(rig.navigator->panelPosition(), QPoint(770, 580));
        // Far moves are clamped: (5800, 5600) stops at (900, 700), and the far move the other way
        // stops at (5, 5).
        send(header, QEvent::MouseMove, local, QPointF(5000, 5000), Qt::LeftButton);
        QCOMPARE(rig.navigator->panelPosition(), QPoint(900, 700));
        send(header, QEvent::MouseMove, local, QPointF(-5000, -5000), Qt::LeftButton);
        QCOMPARE(rig.navigator->panelPosition(), QPoint(5, 5));
        QCOMPARE(rig.navigator->pos(), QPoint(5, 5));
        // A movement without a held button ends the drag.
        send(header, QEvent::MouseMove, local, QPointF(-4000, -4000), Qt::NoButton);
        QVERIFY(!rig.navigator->isDraggingPanel());
        // Once the drag has ended, a move with the button held does not restart it.
        send(header, QEvent::MouseMove, local, QPointF(0, 0), Qt::LeftButton);
        QCOMPARE(rig.navigator->panelPosition(), QPoint(5, 5));
    }

    void thumbnailCentresAndDragsTheView()
    {
        Rig rig(m_photo);
        rig.zoom.setZoomLevel(2);
        NavigatorThumbnail *thumb = rig.thumbnail();
        // At zoom 2 the visible part is half the thumbnail, 75 × 50, at the top left while
        // unpanned.
        QCOMPARE(thumb->thumbnailSize(), QSize(150, 100));
        thumb->grab(); // draws the viewport it will hit-test against
        QCOMPARE(thumb->viewportRect(), QRectF(0, 0, 75, 50));

        // Outside the viewport: centre the view on the point. The surface is 300 × 200.
        QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(120, 80));
        QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(120, 80));
        // Thumbnail point (120, 80) is surface (240, 160), or (480, 320) at zoom 2. Centring that
        // on the 300 × 200 surface gives a pan of (-330, -220).
        QCOMPARE(rig.zoom.panOffset(), QPointF(150 - 240 * 2, 100 - 160 * 2));
        thumb->grab();
        // A pan of (330, 220) at zoom 2 is (165, 110) surface pixels, which halves to (82.5, 55)
        // on the thumbnail.
        QCOMPARE(thumb->viewportRect(), QRectF(82.5, 55, 75, 50));

        // Inside: drag the view along, in surface pixels scaled by the zoom.
        send(thumb, QEvent::MouseButtonPress, QPointF(100, 70),
             thumb->mapToGlobal(QPointF(100, 70)), Qt::LeftButton);
        // (100, 70) lies inside the viewport rect (82.5, 55, 75, 50), so the press starts a drag
        // instead of centring.
        QVERIFY(thumb->isDraggingViewport());
        send(thumb, QEvent::MouseMove, QPointF(110, 75), thumb->mapToGlobal(QPointF(110, 75)),
             Qt::LeftButton);
        // A move of (10, 5) thumbnail pixels is (20, 10) surface pixels; doubled by the zoom, this
        // is subtracted from the pan.
        QCOMPARE(rig.zoom.panOffset(), QPointF(-330 - 10 * 2 * 2, -220 - 5 * 2 * 2));
        // Leaving the thumbnail ends the drag.
        send(thumb, QEvent::MouseMove, QPointF(170, 75), thumb->mapToGlobal(QPointF(170, 75)),
             Qt::LeftButton);
        // x 170 is past the thumbnail's 150 px width.
        QVERIFY(!thumb->isDraggingViewport());
        send(thumb, QEvent::MouseMove, QPointF(120, 75), thumb->mapToGlobal(QPointF(120, 75)),
             Qt::LeftButton);
        QCOMPARE(rig.zoom.panOffset(), QPointF(-370, -240));
    }

    void absentWithoutAnImage()
    {
        // No language is loaded and no photo is given.
        Messages messages;
        ImageProvider image;
        ZoomProvider zoom;
        QWidget window;
        auto *navigator = new Navigator(messages, image, zoom, &window);
        window.show();
        zoom.setZoomLevel(3);
        QVERIFY(navigator->isOpen());
        // The panel counts as open at zoom 3 but stays hidden with no image.
        QVERIFY(navigator->isHidden());
    }
};

DUVUVED_TEST(NavigatorTest)
#include "tst_Navigator.moc"
