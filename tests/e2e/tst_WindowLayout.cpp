/*
 * Checks the main window's layout at three window sizes, with the side panel open or closed and in
 * English or French. arrange() resizes the window, sets the side panel and waits for the layout to
 * match. rectIn maps a widget into another widget's coordinates, and onTop tests by hit-testing
 * whether a press at a widget's centre would reach it. The tests cover: the navigator never
 * covering the management button, the notifications or the rotation control; notifications staying
 * clear of that button; the rotation control fitting the canvas; the toolbar groups fitting the
 * bar at their minimum sizes; and the navigator's thumbnail following the photo's orientation.
 */
#include "TestRegistry.h"

#include "E2eSession.h"

#include "app/toolbar/MainToolbar.h"
#include "app/toolbar/ToolbarCounterGroup.h"
#include "app/toolbar/ToolbarFileGroup.h"
#include "app/toolbar/ToolbarModeGroup.h"
#include "app/toolbar/UndoRedoButtons.h"
#include "base/ToastProvider.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/ElidedLabel.h"
#include "base/widgets/ManagementButton.h"
#include "base/widgets/Notice.h"
#include "base/widgets/Toast.h"
#include "canvas/Navigator.h"
#include "canvas/NavigatorThumbnail.h"
#include "canvas/RotationControl.h"
#include "canvas/ZoomProvider.h"
#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"

#include <QFrame>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// Where `widget` lies in the coordinates of `area`, both in the same window.
QRect rectIn(const QWidget *widget, const QWidget *area)
{
    const QWidget *window = widget->window();
    // Maps the widget's origin into window coordinates, then into the area's. A widget at (10, 20)
    // in the window, inside an area at (0, 50), gives (10, -30) with the widget's own size.
    return QRect(area->mapFrom(window, widget->mapTo(window, QPoint(0, 0))), widget->size());
}

// Whether a press at the centre of `widget` would reach it, whatever floats in the window.
bool onTop(QWidget *widget)
{
    QWidget *window = widget->window();
    const QPoint centre = widget->mapTo(window, widget->rect().center());
    // childAt returns the topmost widget at that point, so a sibling floating above the widget is
    // found instead of it.
    QWidget *hit = window->childAt(centre);
    // A child inside the widget, such as a button's label, still counts as reaching it.
    return hit == widget || widget->isAncestorOf(hit);
}

// Layout requests travel through the event loop, one level of the window at a time.

} // namespace

// The main window at the sizes of a small laptop, a common screen and a large one: floating
// panels stacked and placed so that none hides another, and every control inside its area at
// least at its minimum size.
class WindowLayoutTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_landscape;
    QString m_portrait;

    // The session at `width` × `height` with the side panel open or closed, settled.
    static void arrange(E2eSession &session, int width, int height, bool panelOpen)
    {
        session.window().resize(width, height);
        // Polls until the main widget has taken the new window width.
        QTRY_COMPARE(session.main().width(), width);
        session.main().sidePanel()->setCollapsed(!panelOpen);
        // The side panel's region settles at 420 px when open and 60 px when collapsed; waiting
        // for it means the collapse has been laid out.
        QTRY_COMPARE(session.main().sidePanelRegion()->width(), panelOpen ? 420 : 60);
        settle();
    }

    static void changeLanguage(E2eSession &session, const QString &code)
    {
        QSignalSpy finished(&session.state().language(), &LanguageProvider::changeFinished);
        session.state().language().changeLanguage(code);
        // The signal may already have fired during changeLanguage, so the spy is checked before
        // waiting up to 5000 ms.
        QVERIFY(!finished.isEmpty() || finished.wait(5000));
        settle();
    }

    // Drags the navigator by its header as far as it goes towards the bottom-right corner.
    static void dragNavigatorIntoTheCorner(Navigator &navigator)
    {
        QWidget *header = navigator.header();
        const QPointF local(10, 10);
        // The press position is fixed in header coordinates; only the global position moves, and
        // that is what the drag follows.
        const QPointF global = header->mapToGlobal(local);
        // 3000 px past any tested window size (at most 1600×1000), so the navigator stops wherever
        // the drag bounds clamp it.
        const QPointF far = global + QPointF(3000, 3000);
        // The events are sent straight to the header, bypassing the window's hit-testing.
        QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(header, &press);
        // During the move no button changes, so the button is NoButton while LeftButton stays
        // held.
        QMouseEvent move(QEvent::MouseMove, local, local, far, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(header, &move);
        // The release reports LeftButton as the button that changed and none held afterwards.
        QMouseEvent release(QEvent::MouseButtonRelease, local, local, far, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(header, &release);
    }

    static void windowSizes()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Each row gives a window width and height.
        QTest::newRow("800") << 800 << 600;
        QTest::newRow("1024") << 1024 << 768;
        QTest::newRow("1600") << 1600 << 1000;
    }

    static void windowSizesAndPanel()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("panelOpen");
        QTest::addColumn<QString>("language");
        // Each size is run with the panel open and closed, in a mix of French and English, so the
        // labels of both languages are laid out.
        QTest::newRow("800 panel open") << 800 << 600 << true << QStringLiteral("fr");
        QTest::newRow("800 panel open en") << 800 << 600 << true << QStringLiteral("en");
        QTest::newRow("800 panel closed") << 800 << 600 << false << QStringLiteral("fr");
        QTest::newRow("1024 panel open") << 1024 << 768 << true << QStringLiteral("fr");
        QTest::newRow("1024 panel closed") << 1024 << 768 << false << QStringLiteral("fr");
        QTest::newRow("1600 panel open") << 1600 << 1000 << true << QStringLiteral("fr");
        QTest::newRow("1600 panel closed") << 1600 << 1000 << false << QStringLiteral("en");
    }

private slots:
    void initTestCase()
    {
        // A long file name, so the toolbar's name label must be shortened with an ellipsis.
        m_landscape = m_dir.filePath(
            QStringLiteral("station-12-quadrat-north-east-after-the-storm-of-march.png"));
        m_portrait = m_dir.filePath(QStringLiteral("portrait.png"));
        QVERIFY(patternPhoto(900, 600).save(m_landscape));
        // 900×600 and 400×600 give a landscape and a portrait photo for the thumbnail test.
        QVERIFY(patternPhoto(400, 600).save(m_portrait));
    }
    void init() { QSettings().clear(); }
    void cleanup() { QSettings().clear(); }

    void navigatorNeverAboveButtonOrNotification_data() { windowSizes(); }
    void navigatorNeverAboveButtonOrNotification()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        E2eSession session;
        QVERIFY(session.isRunning());
        // The side panel is open only at 1024 and 1600 px wide; at 800 it is collapsed.
        arrange(session, width, height, width >= 900);
        QVERIFY(session.loadPhoto(m_landscape));
        // Without the rotation control, which the navigator's own placements keep clear of.
        RotationControl &rotation = session.canvas().rotationControl();
        QTRY_VERIFY(rotation.isVisible());
        QTest::mouseClick(rotation.closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!rotation.isVisible());
        // The navigator is only waited for after the zoom is set to 1.5.
        session.state().zoom().setZoomLevel(1.5);
        Navigator &navigator = session.canvas().navigator();
        QTRY_VERIFY(navigator.isVisible());
        ManagementButton *button = session.main().managementButton();
        Toast *toast = session.main().toast();
        // A long warning, so the toast stretches towards the corner the navigator is dragged into.
        session.state().toasts().toast(QStringLiteral("A notice long enough to reach the corner"),
                                       Severity::Warning);
        QTRY_VERIFY(toast->isVisible());

        // First placed, then dragged into the corner, then left there while the window shrinks.
        for (int round = 0; round < 3; ++round) {
            if (round == 1)
                dragNavigatorIntoTheCorner(navigator);
            if (round == 2) {
                session.window().resize(width - 120, height - 80);
                QTRY_COMPARE(session.main().width(), width - 120);
                settle();
                // Wholly inside the smaller window, still in its corner.
                QVERIFY(session.main().rect().contains(rectIn(&navigator, &session.main())));
                // right() is x + width - 1. In a 680 px wide main widget, the navigator's right
                // edge at 674 leaves it 6 px from the border.
                QCOMPARE(navigator.geometry().right(), session.main().width() - 6);
            }
            // The zoom changing shows the navigator again, which must not lift it.
            session.state().zoom().setZoomLevel(1.4 + 0.1 * round);
            QVERIFY(navigator.isVisible());
            const QRect covered = rectIn(&navigator, &session.main());
            if (round > 0)
                QVERIFY2(covered.intersects(button->geometry()), "the test needs an overlap");
            QVERIFY2(onTop(button), qPrintable(QStringLiteral("round %1").arg(round)));
            // The toast's close button must stay reachable as well.
            QVERIFY(onTop(toast->notice()->closeButton()));
        }
    }

    // Placed by itself, first shown or after the window shrank, the navigator leaves the
    // rotation control's buttons in sight.
    void navigatorClearOfRotationControl_data() { windowSizes(); }
    void navigatorClearOfRotationControl()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        E2eSession session;
        QVERIFY(session.isRunning());
        arrange(session, width, height, width >= 900);
        QVERIFY(session.loadPhoto(m_landscape));
        RotationControl &rotation = session.canvas().rotationControl();
        QTRY_VERIFY(rotation.isVisible());
        settle();
        session.state().zoom().setZoomLevel(1.5);
        Navigator &navigator = session.canvas().navigator();
        QTRY_VERIFY(navigator.isVisible());
        for (int round = 0; round < 2; ++round) {
            if (round == 1) {
                session.window().resize(width - 120, height - 80);
                QTRY_COMPARE(session.main().width(), width - 120);
                settle();
            }
            const QRect covered = rectIn(&navigator, &session.main());
            // The navigator stays wholly inside the main widget, before and after the shrink.
            QVERIFY(session.main().rect().contains(covered));
            QVERIFY2(!covered.intersects(rectIn(&rotation, &session.main())),
                     qPrintable(QStringLiteral("round %1").arg(round)));
            // The navigator's top edge is at least 5 px down.
            QVERIFY(navigator.pos().y() >= 5);
            QVERIFY(onTop(rotation.closeButton()));
            QVERIFY(onTop(rotation.rotateRightButton()));
        }
        // A drag is the user's choice: the navigator goes where the drag bounds allow.
        dragNavigatorIntoTheCorner(navigator);
        // The drag bounds put the navigator's top-left 100 px from the right and bottom; in a 680
        // px wide main widget, x is 580.
        QCOMPARE(navigator.pos(),
                 QPoint(session.main().width() - 100, session.main().height() - 100));
    }

    void notificationsClearOfManagementButton_data() { windowSizes(); }
    void notificationsClearOfManagementButton()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        E2eSession session;
        QVERIFY(session.isRunning());
        arrange(session, width, height, width >= 900);
        ManagementButton *button = session.main().managementButton();
        Toast *toast = session.main().toast();
        // Shows a toast, waits for it and for the layout to settle, then checks that it avoids the
        // management button, stays inside the main widget, and that both close button and
        // management button can be pressed.
        const auto check = [&](const QString &message, Severity severity) {
            session.state().toasts().toast(message, severity);
            QTRY_VERIFY(toast->isVisible());
            settle();
            QVERIFY2(!toast->geometry().intersects(button->geometry()), qPrintable(message));
            QVERIFY(session.main().rect().contains(toast->geometry()));
            QVERIFY(onTop(toast->notice()->closeButton()));
            QVERIFY(onTop(button));
        };
        check(QStringLiteral("Saved"), Severity::Success);
        check(QStringLiteral("A much longer notification that takes most of the room it may have"),
              Severity::Info);
        // Closed before the language change, so the next toast is the first one shown after it.
        session.state().toasts().close();
        // The first notification after a language change, and the one after a success.
        changeLanguage(session, QStringLiteral("fr"));
        check(QStringLiteral("Enregistré"), Severity::Success);
        // An error follows the success, covering the placement after a success toast.
        check(QStringLiteral("Une erreur"), Severity::Error);
        session.state().toasts().close();
        changeLanguage(session, QStringLiteral("en"));
        check(QStringLiteral("Back in English"), Severity::Warning);
    }

    void rotationControlFitsTheCanvas_data() { windowSizesAndPanel(); }
    void rotationControlFitsTheCanvas()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, panelOpen);
        QFETCH(QString, language);
        E2eSession session(language);
        QVERIFY(session.isRunning());
        QVERIFY(session.loadPhoto(m_landscape));
        arrange(session, width, height, panelOpen);
        RotationControl &rotation = session.canvas().rotationControl();
        QTRY_VERIFY(rotation.isVisible());
        settle();
        // The canvas area in main-widget coordinates; the whole rotation control must lie inside
        // it.
        const QRect area = rectIn(session.main().canvasArea(), &session.main());
        QVERIFY(area.contains(rectIn(&rotation, &session.main())));
        const QList<QWidget *> controls{rotation.closeButton(), rotation.rotateLeftButton(),
                                        rotation.rotateRightButton(), rotation.resetButton(),
                                        rotation.slider()};
        for (QWidget *control : controls) {
            QVERIFY(control->isVisible());
            QVERIFY(rotation.rect().contains(rectIn(control, &rotation)));
            // Each control is at least as wide as its minimum size hint, so none is squeezed below
            // what it can show.
            QVERIFY(control->width() >= control->minimumSizeHint().width());
        }
        // Only the slider gives way, and only as far as the canvas needs.
        QVERIFY(rotation.slider()->width() <= 600);
        if (area.width() > 760)
            QCOMPARE(rotation.slider()->width(), 600);
        // The rotate buttons keep their full preferred width, not just their minimum.
        QVERIFY(rotation.rotateLeftButton()->width() >=
                rotation.rotateLeftButton()->sizeHint().width());
        QVERIFY(rotation.rotateRightButton()->width() >=
                rotation.rotateRightButton()->sizeHint().width());
    }

    void toolbarGroupsInsideAtMinimumSizes_data() { windowSizesAndPanel(); }
    void toolbarGroupsInsideAtMinimumSizes()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, panelOpen);
        QFETCH(QString, language);
        E2eSession session(language);
        QVERIFY(session.isRunning());
        QVERIFY(session.loadPhoto(m_landscape));
        // The Fill button too: the widest counter group there is.
        session.state().categories().setCategory(simpleCategorySet().at(2));
        arrange(session, width, height, panelOpen);
        // The window kept the requested width, so the checks below run at that size.
        QCOMPARE(session.window().width(), width);

        MainToolbar *toolbar = session.main().toolbar();
        const QList<QWidget *> groups{toolbar->fileGroup(), toolbar->modeGroup(),
                                      toolbar->counterGroup(), toolbar->zoomGroup(),
                                      toolbar->undoRedo()};
        // contentsRect excludes the column's margins, so the toolbar must fit inside them.
        const QRect column = session.main().middleColumn()->contentsRect();
        QVERIFY(column.contains(rectIn(toolbar, session.main().middleColumn())));
        // Each group lies inside the bar, is at least its minimum size and is compared once with
        // every later group: 5 groups give 10 pairs checked for overlap.
        for (qsizetype i = 0; i < groups.size(); ++i) {
            // The class name labels any failure with the offending group.
            const char *name = groups[i]->metaObject()->className();
            const QRect rect = rectIn(groups[i], toolbar);
            QVERIFY2(toolbar->barRect().contains(rect), name);
            QVERIFY2(groups[i]->width() >= groups[i]->minimumSizeHint().width(), name);
            QVERIFY2(groups[i]->height() >= groups[i]->minimumSizeHint().height(), name);
            for (qsizetype j = i + 1; j < groups.size(); ++j)
                QVERIFY2(!rect.intersects(rectIn(groups[j], toolbar)), name);
        }
        // Inside the groups: no mode button over another, the caption whole, the name cut
        // with "…" exactly where it does not fit.
        ToolbarModeGroup *modes = toolbar->modeGroup();
        const QList<AnalysisMode> all{AnalysisMode::Categories, AnalysisMode::Fauna,
                                      AnalysisMode::Flora};
        // Each mode button ends strictly before the next begins, in Categories, Fauna, Flora
        // order.
        for (qsizetype i = 0; i + 1 < all.size(); ++i)
            QVERIFY(rectIn(modes->button(all[i]), modes).right() <
                    rectIn(modes->button(all[i + 1]), modes).left());
        for (AnalysisMode mode : all)
            QVERIFY(modes->button(mode)->width() >= modes->button(mode)->sizeHint().width());
        ElidedLabel *name = toolbar->fileGroup()->nameLabel();
        // The name label never grows past its maximum width; the long landscape file name must
        // then be cut.
        QVERIFY(name->width() <= ToolbarFileGroup::kMaxNameWidth);
        // U+2026 is the single-character ellipsis.
        QVERIFY(name->shownText().endsWith(QChar(0x2026)));
        // The shortened text, ellipsis included, fits the label's width.
        QVERIFY(name->fontMetrics().horizontalAdvance(name->shownText()) <= name->width());
        // The canvas keeps room below the toolbar.
        QVERIFY(session.main().canvasArea()->height() >= 100);
    }

    void thumbnailFollowsAPortraitPhoto()
    {
        E2eSession session;
        QVERIFY(session.isRunning());
        QVERIFY(session.loadPhoto(m_landscape));
        session.state().zoom().setZoomLevel(1.5);
        Navigator &navigator = session.canvas().navigator();
        QTRY_VERIFY(navigator.isVisible());
        NavigatorThumbnail *thumbnail = navigator.thumbnail();
        // A 900×600 photo gives a 150×100 thumbnail, keeping the 3:2 ratio.
        QCOMPARE(thumbnail->size(), QSize(150, 100));

        // At once, without the zoom changing.
        QVERIFY(session.loadPhoto(m_portrait));
        // The 400×600 portrait gives 100×150, the same ratio turned upright, as soon as it is
        // loaded.
        QCOMPARE(thumbnail->thumbnailSize(), QSize(100, 150));
        QCOMPARE(thumbnail->size(), QSize(100, 150));
        QVERIFY(navigator.rect().contains(rectIn(thumbnail, &navigator)));
        // The thumbnail sits below the header, not under it.
        QVERIFY(rectIn(thumbnail, &navigator).top() >=
                rectIn(navigator.header(), &navigator).bottom());

        // And back to a landscape photo: no room left over below the thumbnail.
        QVERIFY(session.loadPhoto(m_landscape));
        QCOMPARE(thumbnail->size(), QSize(150, 100));
        // Less than 20 px below the thumbnail's bottom means the navigator shrank back after the
        // portrait's taller thumbnail.
        QVERIFY(navigator.height() < rectIn(thumbnail, &navigator).bottom() + 20);
    }
};

DUVUVED_TEST(WindowLayoutTest)
#include "tst_WindowLayout.moc"
