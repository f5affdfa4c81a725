/*
 * Tests the zoom row, the window-wide zoom keys and the help popover against one zoom provider.
 * The Window helper lays out the zoom controls, a text field and a plain button in a column, adds
 * a navigator and the key handler, and can load a 300 × 200 photo. Each test presses buttons,
 * moves the slider or types keys. It then reads the zoom level, label, slider, enabled states and
 * tooltips, and whether the navigator opened. Exact double comparisons are used where the rounding
 * of repeated 0.1 steps decides the outcome.
 */
#include "TestRegistry.h"

#include "base/Messages.h"
#include "base/widgets/Popover.h"
#include "canvas/ImageProvider.h"
#include "canvas/Navigator.h"
#include "canvas/ZoomControls.h"
#include "canvas/ZoomHelp.h"
#include "canvas/ZoomKeys.h"
#include "canvas/ZoomProvider.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace duvuved;

// The zoom row, the zoom keys and the navigator's opening rule, in one window.
class ZoomControlsTest : public QObject
{
    Q_OBJECT

    struct Window
    {
        // The providers come before the window, so the window and the widgets it owns are
        // destroyed before them.
        Messages messages;
        ImageProvider image;
        ZoomProvider zoom;
        QWidget window;
        ZoomControls *controls = nullptr;
        QLineEdit *field = nullptr;
        QToolButton *other = nullptr;
        Navigator *navigator = nullptr;

        explicit Window(const QString &photo)
        {
            messages.load(QStringLiteral("en"));
            // Set before the photo is loaded further down in this constructor.
            image.setWindowSizeSource([this] { return QSizeF(window.size()); });
            window.resize(1000, 800);
            auto *column = new QVBoxLayout(&window);
            controls = new ZoomControls(messages, zoom, image, &window);
            field = new QLineEdit(&window);
            other = new QToolButton(&window);
            column->addWidget(controls);
            column->addWidget(field);
            column->addWidget(other);
            navigator = new Navigator(messages, image, zoom, &window);
            // The window owns it as its parent; the tests reach it only through key presses.
            new ZoomKeys(zoom, &window);
            // An empty path leaves the window without an image, as the label test needs.
            if (!photo.isEmpty())
                image.handleImageLoad(photo);
            window.show();
        }
    };

    QTemporaryDir m_dir;
    QString m_photo;

private slots:
    void initTestCase()
    {
        QImage photo(300, 200, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        m_photo = m_dir.filePath(QStringLiteral("photo.png"));
        QVERIFY(photo.save(m_photo));
    }

    void twoZoomInPressesOpenTheNavigator()
    {
        Window w(m_photo);
        QVERIFY(!w.navigator->isOpen());
        // Each button press adds 0.1.
        QTest::mouseClick(w.controls->zoomInButton(), Qt::LeftButton);
        QTest::mouseClick(w.controls->zoomInButton(), Qt::LeftButton);
        // 1 + 0.1 + 0.1 in doubles lies just above 1.2.
        QVERIFY(w.zoom.zoomLevel() == 1.2000000000000002);
        QCOMPARE(w.controls->percentageLabel()->text(), QStringLiteral("120%"));
        // The slider counts tenths, so 1.2000000000000002 still sits at 12.
        QCOMPARE(w.controls->slider()->value(), 12);
        // Just above 1.2 is enough to open the navigator, unlike the exact 1.2 in the next test.
        QVERIFY(w.navigator->isOpen());
        QVERIFY(w.navigator->isVisible());
    }

    void sliderAtTwelveIsExactlyOnePointTwo()
    {
        Window w(m_photo);
        // Slider value 12 maps straight to exactly 1.2 rather than to a sum of steps, so the
        // navigator stays closed.
        w.controls->slider()->setValue(12);
        QVERIFY(w.zoom.zoomLevel() == 1.2);
        QVERIFY(!w.navigator->isOpen());
        w.controls->slider()->setValue(13);
        QVERIFY(w.navigator->isOpen());
    }

    void keysGoToTenPercentWhileControlsStopAtFifty()
    {
        Window w(m_photo);
        // More presses than needed, since the keys stop at 0.1.
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(&w.window, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(w.zoom.zoomLevel(), 0.1);
        // The button and slider stop at 50 %. At 10 % the zoom-out button is disabled and the
        // slider rests at its minimum, 5, while the label still reads 10 %.
        QVERIFY(!w.controls->zoomOutButton()->isEnabled());
        QCOMPARE(w.controls->slider()->value(), 5);
        QCOMPARE(w.controls->percentageLabel()->text(), QStringLiteral("10%"));

        QTest::keyClick(&w.window, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(w.zoom.zoomLevel(), 1.0);
        // At 100 % reset has nothing to do and is disabled.
        QVERIFY(!w.controls->resetButton()->isEnabled());
        int presses = 0;
        // Clicks until the button disables, capped at 20 so the loop always ends.
        while (w.controls->zoomOutButton()->isEnabled() && presses < 20) {
            QTest::mouseClick(w.controls->zoomOutButton(), Qt::LeftButton);
            ++presses;
        }
        QCOMPARE(w.zoom.zoomLevel(), 0.5);
        QCOMPARE(presses, 6); // 0.5000000000000001 after five presses still allows one more

        // Ctrl+= and Ctrl+Shift++ each zoom in by 0.1, from 0.5 to 0.7.
        QTest::keyClick(&w.window, Qt::Key_Equal, Qt::ControlModifier);
        QTest::keyClick(&w.window, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.zoom.zoomLevel(), 0.7);
        // Meta also works as the zoom modifier; 50 presses run past the 5.0 ceiling.
        for (int i = 0; i < 50; ++i)
            QTest::keyClick(&w.window, Qt::Key_Plus, Qt::MetaModifier);
        QCOMPARE(w.zoom.zoomLevel(), 5.0);
        QVERIFY(!w.controls->zoomInButton()->isEnabled());
    }

    void keysFromOtherWidgetsReachTheWindowButNotFromTextFields()
    {
        Window w(m_photo);
        // Keys are typed into child widgets of the window, so the window is made active first.
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.other->setFocus();
        // With focus on a plain button, Ctrl+= still reaches the window's zoom keys.
        QTest::keyClick(w.other, Qt::Key_Equal, Qt::ControlModifier);
        QVERIFY(w.zoom.zoomLevel() > 1.0);
        w.zoom.resetZoom();

        w.field->setFocus();
        // In a text field Ctrl+Minus and Ctrl+0 stay with the field, and the zoom keeps 1.0.
        QTest::keyClick(w.field, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(w.field, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(w.zoom.zoomLevel(), 1.0);
        // Plain keys never zoom.
        w.other->setFocus();
        QTest::keyClick(w.other, Qt::Key_Minus);
        QCOMPARE(w.zoom.zoomLevel(), 1.0);
    }

    void labelAndTooltipsFollowTheImage()
    {
        Window w(QString{});
        QCOMPARE(w.controls->percentageLabel()->text(), QString());
        QCOMPARE(w.controls->percentageLabel()->toolTip(), QStringLiteral("No image loaded"));
        // The controls work on the zoom value even without an image.
        QTest::mouseClick(w.controls->zoomInButton(), Qt::LeftButton);
        // The zoom changes without an image; the label shows it once a photo loads.
        QCOMPARE(w.zoom.zoomLevel(), 1.1);
        QVERIFY(w.image.handleImageLoad(m_photo));
        QCOMPARE(w.controls->percentageLabel()->text(), QStringLiteral("110%"));
        QCOMPARE(w.controls->percentageLabel()->toolTip(), QStringLiteral("Original: 300×200px"));
        QCOMPARE(w.controls->zoomInButton()->toolTip(), QStringLiteral("Zoom In (Ctrl++)"));
        // Switching to French; the widgets pick it up later.
        w.messages.load(QStringLiteral("fr"));
        // The language change reaches the widgets through the event loop.
        QTRY_COMPARE(w.controls->zoomInButton()->toolTip(), QStringLiteral("Zoom avant (Ctrl++)"));
        // The French text puts a space before the colon.
        QCOMPARE(w.controls->percentageLabel()->toolTip(), QStringLiteral("Original : 300×200px"));
    }

    void helpPopoverOpensAndCloses_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QStringLiteral("en");
        QTest::newRow("fr") << QStringLiteral("fr");
    }

    // One line per key, the whole of each line shown, within 320 px; a press outside or on the
    // help button closes it (the latter without opening it again).
    void helpPopoverOpensAndCloses()
    {
        QFETCH(QString, language);
        Messages messages;
        messages.load(language);
        QWidget window;
        window.resize(800, 600);
        // Placed at (700, 10), near the right edge of the 800 px window, so the right-aligned
        // panel must fit inside it.
        auto *help = new ZoomHelp(messages, &window);
        help->move(700, 10);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(help->helpButton(), Qt::LeftButton);
        Popover *popover = help->popover();
        QVERIFY(popover->isVisible());
        // The popover belongs to the top-level window, not to the help widget, so it can extend
        // past the help widget's own area.
        QCOMPARE(popover->window(), &window);
        QVERIFY(popover->panelRect().width() <= 320);
        // Inside the window, below the button and right-aligned to it.
        const QRect panel(popover->mapTo(&window, popover->panelRect().topLeft()),
                          popover->panelRect().size());
        QVERIFY(window.rect().contains(panel));
        const QRect button(help->helpButton()->mapTo(&window, QPoint(0, 0)),
                           help->helpButton()->size());
        // The panel starts at or below the button's last row and shares its right edge.
        QVERIFY(panel.top() >= button.bottom());
        QCOMPARE(panel.right(), button.right());
        QCOMPARE(help->entries().size(), 3);
        for (QLabel *entry : help->entries()) {
            // Each key line is at least as wide as it asks, so no text is cut, and shorter than
            // two lines, so none wraps.
            QVERIFY2(entry->width() >= entry->sizeHint().width(), qPrintable(entry->text()));
            QVERIFY(entry->height() < 2 * entry->fontMetrics().lineSpacing());
        }
        // The second entry is the zoom-out key.
        QVERIFY(help->entries()[1]->text().contains(QStringLiteral("Ctrl + Minus (-)")));

        // A second click on the button closes the popover and must not reopen it.
        QTest::mouseClick(help->helpButton(), Qt::LeftButton);
        QVERIFY(!popover->isVisible());
        help->togglePopover();
        QVERIFY(popover->isVisible());
        // (20, 500) is far from the panel at the top right, and a press there closes it.
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(20, 500));
        QVERIFY(!popover->isVisible());
    }
};

DUVUVED_TEST(ZoomControlsTest)
#include "tst_ZoomControls.moc"
