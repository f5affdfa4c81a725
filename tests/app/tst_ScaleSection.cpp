/*
 * Checks the scale calibration section against a real specimen store, image provider and selection
 * provider. It walks the section from the intro through drawing, a drawn line, stopping,
 * completion and recalibration, and it also calibrates from a locked quadrat frame. The fixture
 * sets flora mode and shows the section, and its helpers type into the length field as a user
 * would and open a generated gray photo. A few numbers run through the tests. The default
 * reference length is 31.62 cm, a 632.4-pixel line then gives 20.00 pixels per cm, and a
 * 1581-pixel line on a 2000 × 1500 photo gives 50.00.
 */
#include "TestRegistry.h"

#include "app/sections/ScaleCalibrationSection.h"
#include "app/sections/ScaleLengthField.h"
#include "base/LanguageProvider.h"
#include "base/Messages.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Chip.h"
#include "base/widgets/Notice.h"
#include "base/widgets/SymbolLabel.h"
#include "canvas/ImageProvider.h"
#include "categories/SelectionProvider.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace duvuved;

namespace {

struct ScaleSectionFixture
{
    Messages messages;
    LanguageProvider language{(messages.load(QStringLiteral("en")), messages)};
    SpeciesProvider species{language};
    SpecimenProvider store{species};
    ImageProvider image;
    SelectionProvider selection;
    // The section is declared after the providers it takes, so it is built after them and
    // destroyed before them.
    ScaleCalibrationSection section{messages, store, image, selection};

    ScaleSectionFixture()
    {
        store.setAnalysisMode(AnalysisMode::Flora);
        section.resize(360, 1200);
        section.show();
    }
    // This counts hidden ancestors but not clipping, so a widget below the visible area still
    // counts as shown.
    bool shown(const QWidget *widget) const { return widget->isVisibleTo(&section); }
    QLineEdit *edit() const { return section.lengthField()->lineEdit(); }
    // Replaces the field's text the way the user does, then leaves the field.
    void type(const QString &text)
    {
        edit()->setFocus();
        QTest::keyClick(edit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit(), Qt::Key_Backspace);
        QTest::keyClicks(edit(), text);
    }
    // Return stands in for leaving the field, and the field's shown text is checked after it.
    void leaveField() { QTest::keyClick(edit(), Qt::Key_Return); }
    // Opens a photo of `natural` size with the window at `window`.
    bool openPhoto(QSize natural, QSizeF window)
    {
        // The lambda captures the window size by value. The photo is saved into the temporary
        // directory and then loaded, and the result is false if either step fails.
        image.setWindowSizeSource([window] { return window; });
        QImage photo(natural, QImage::Format_RGB32);
        photo.fill(Qt::gray);
        const QString path = dir.filePath(QStringLiteral("station.png"));
        return photo.save(path) && image.handleImageLoad(path);
    }
    QTemporaryDir dir;
};

} // namespace

// The scale calibration section through every state of the calibration, and its length field.
class ScaleSectionTest : public QObject
{
    Q_OBJECT
private slots:
    // Valid input is stored as it is typed. An empty value, zero, or text that is not a number
    // stores 31.62, and the field shows 31.62 once it is left. A decimal comma is accepted as
    // 12.5, and the field keeps the user's "12,5".
    void lengthField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("25") << QStringLiteral("25") << 25.0 << QStringLiteral("25");
        QTest::newRow("cleared") << QString() << 31.62 << QStringLiteral("31.62");
        QTest::newRow("zero") << QStringLiteral("0") << 31.62 << QStringLiteral("31.62");
        QTest::newRow("not a number") << QStringLiteral("abc") << 31.62 << QStringLiteral("31.62");
        QTest::newRow("decimal comma") << QStringLiteral("12,5") << 12.5 << QStringLiteral("12,5");
    }
    void lengthField()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, shownAfter);
        ScaleSectionFixture f;
        // Typing 7 first shows that an invalid entry stores 31.62, not the 7 that came before it.
        f.type(QStringLiteral("7"));
        QCOMPARE(f.store.scaleCalibration().referenceLength, 7.0);
        f.type(typed);
        // Stored at every edit, before the field is left.
        QCOMPARE(f.store.scaleCalibration().referenceLength, stored);
        f.leaveField();
        QCOMPARE(f.edit()->text(), shownAfter);
    }

    // The tips' and the drawing notice's pictographs come from the icon font, never from an
    // emoji font that may be missing: no label holds one as a character.
    void pictographsAreDrawnFromTheIconFont()
    {
        ScaleSectionFixture f;
        QTest::mouseClick(f.section.startButton(), Qt::LeftButton);
        QVERIFY(f.shown(f.section.drawingNotice()));
        QStringList icons;
        // Only visible labels are checked, after the start button has shown the drawing notice.
        for (const QLabel *label : f.section.findChildren<QLabel *>()) {
            if (!label->isVisibleTo(&f.section))
                continue;
            QVERIFY2(!label->text().contains(QStringLiteral("💡")) &&
                         !label->text().contains(QStringLiteral("🎯")),
                     qPrintable(label->text()));
            if (const auto *symbol = qobject_cast<const SymbolLabel *>(label))
                icons << symbol->icon();
        }
        QVERIFY(icons.contains(QStringLiteral("lightbulb")));
        QVERIFY(icons.contains(QStringLiteral("adjust")));
        QCOMPARE(f.section.tipsTitle()->text(), QStringLiteral("Drawing Tips:"));
    }

    // On its way to 0.5 the text passes through "0", which on its own is rejected as in the "zero"
    // row. The field must keep the partial text so the user can finish typing.
    void zeroCanBeTypedThrough()
    {
        ScaleSectionFixture f;
        f.type(QStringLiteral("0.5"));
        QCOMPARE(f.edit()->text(), QStringLiteral("0.5"));
        QCOMPARE(f.store.scaleCalibration().referenceLength, 0.5);
    }

    void walksThroughTheCalibration()
    {
        ScaleSectionFixture f;
        ScaleCalibrationSection &s = f.section;
        QVERIFY(f.shown(s.introNotice()));
        QVERIFY(f.shown(s.tipsBox()));
        QVERIFY(!f.shown(s.lineBox()));
        QVERIFY(f.shown(s.startButton()));
        QCOMPARE(s.startButton()->text(), QStringLiteral("Start Drawing Line"));
        QVERIFY(!s.heading().completed);

        QTest::mouseClick(s.startButton(), Qt::LeftButton);
        QVERIFY(f.store.isDrawingScale());
        QCOMPARE(s.startButton()->text(), QStringLiteral("Drawing Mode Active"));
        QVERIFY(f.shown(s.drawingNotice()));

        // The points are added to the store directly while drawing mode is on. They are 632.4
        // pixels apart, as the line text shows.
        f.store.addScalePoint({0, 0});
        f.store.addScalePoint({632.4, 0});
        QVERIFY(f.shown(s.lineBox()));
        QCOMPARE(s.lineText()->text(), QStringLiteral("Current Line: 632.4 pixels"));
        QVERIFY(f.shown(s.drawingChip()));
        QVERIFY(!f.shown(s.lineScale()));
        QVERIFY(f.shown(s.stopButton()));
        QVERIFY(!f.shown(s.continueButton()));
        QVERIFY(!f.shown(s.startButton()));
        QVERIFY(!f.shown(s.completeButton()));

        QTest::mouseClick(s.stopButton(), Qt::LeftButton);
        QVERIFY(!f.store.isDrawingScale());
        QVERIFY(!f.shown(s.drawingChip()));
        QVERIFY(f.shown(s.continueButton()));
        QVERIFY(f.shown(s.clearButton()));
        QVERIFY(f.shown(s.completeButton()));
        // The button shows the current reference length, which is the default 31.62 cm.
        QCOMPARE(s.completeButton()->text(), QStringLiteral("Complete Calibration (31.62 cm)"));

        QTest::mouseClick(s.completeButton(), Qt::LeftButton);
        QVERIFY(f.store.scaleCalibration().isCalibrated);
        QVERIFY(s.heading().completed);
        QVERIFY(!f.shown(s.introNotice()));
        QVERIFY(!f.shown(s.tipsBox()));
        QVERIFY(!f.shown(s.lineButtons()));
        QVERIFY(!f.shown(s.completeButton()));
        QVERIFY(!s.lengthField()->isEnabled());
        QVERIFY(f.shown(s.calibratedBox()));
        QCOMPARE(s.calibratedLine()->text(),
                 QStringLiteral("Reference line: 632.4 pixels = 31.62 cm"));
        // 632.4 pixels / 31.62 cm = 20.00 pixels per cm, shown with two decimals.
        QCOMPARE(s.calibratedFactor()->text(), QStringLiteral("Scale factor: 20.00 pixels per cm"));
        QCOMPARE(s.lineScale()->text(), QStringLiteral("Scale: 20.00 pixels per cm"));
    }

    // A line 1581 pixels long on a 2000 × 1500 photo reads 1581 pixels and 50 pixels per cm
    // over 31.62 cm, whichever window the photo was opened in and however it is turned; the
    // store keeps the line on the drawing surface.
    void lengthsInThePhotosPixels_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<double>("rotation");
        // Each row name gives the drawing surface that the window size is expected to yield, and
        // the last row turns the photo by a quarter.
        QTest::newRow("surface 800 x 600") << QSizeF(1000, 750) << 0.0;
        QTest::newRow("surface 1600 x 1200") << QSizeF(2000, 1500) << 0.0;
        QTest::newRow("surface 797 x 598") << QSizeF(997, 751) << 0.0;
        QTest::newRow("turned a quarter") << QSizeF(1000, 750) << 90.0;
    }
    void lengthsInThePhotosPixels()
    {
        QFETCH(QSizeF, window);
        QFETCH(double, rotation);
        ScaleSectionFixture f;
        QVERIFY(f.openPhoto({2000, 1500}, window));
        f.image.setImageRotation(rotation);
        const ImageInfo info = *f.image.imageInfo();
        // The 1581 photo pixels are scaled by the smaller of the two size ratios from image info.
        // For example, an 800 × 600 image gives 0.4, so 632.4 surface pixels.
        const double surfacePixels =
            1581 * std::min(double(info.width) / 2000, double(info.height) / 1500);
        f.store.addScalePoint({10, 300});
        f.store.addScalePoint({10 + surfacePixels, 300});
        ScaleCalibrationSection &s = f.section;
        QCOMPARE(s.lineText()->text(), QStringLiteral("Current Line: 1581.0 pixels"));
        f.store.completeScaleCalibration();
        // The store keeps the length in surface pixels, while the section reports the photo's 1581
        // pixels, and 1581 / 31.62 = 50.00 per cm.
        QCOMPARE(f.store.scaleCalibration().pixelLength, surfacePixels);
        QCOMPARE(s.calibratedLine()->text(),
                 QStringLiteral("Reference line: 1581.0 pixels = 31.62 cm"));
        QCOMPARE(s.calibratedFactor()->text(), QStringLiteral("Scale factor: 50.00 pixels per cm"));
        QCOMPARE(s.lineScale()->text(), QStringLiteral("Scale: 50.00 pixels per cm"));
    }

    // A typed 25 cm shows in the complete button. Recalibrating clears the line and the calibrated
    // flag but keeps 25 both in the store and in the enabled field.
    void recalibrateKeepsTheLength()
    {
        ScaleSectionFixture f;
        f.type(QStringLiteral("25"));
        f.leaveField();
        f.store.addScalePoint({0, 0});
        f.store.addScalePoint({500, 0});
        QCOMPARE(f.section.completeButton()->text(),
                 QStringLiteral("Complete Calibration (25 cm)"));
        f.store.completeScaleCalibration();
        QTest::mouseClick(f.section.recalibrateButton(), Qt::LeftButton);
        QVERIFY(!f.store.scaleCalibration().isCalibrated);
        QVERIFY(f.store.scaleLinePoints().isEmpty());
        QCOMPARE(f.store.scaleCalibration().referenceLength, 25.0);
        QCOMPARE(f.edit()->text(), QStringLiteral("25"));
        QVERIFY(f.section.lengthField()->isEnabled());
        QVERIFY(f.shown(f.section.startButton()));
    }

    // The frame measures only once the quadrat is fitted to its corners and locked.
    void theQuadratFrameCalibrates()
    {
        ScaleSectionFixture f;
        ScaleCalibrationSection &s = f.section;
        QVERIFY(f.shown(s.useFrameButton()));
        QVERIFY(!s.useFrameButton()->isEnabled());
        QVERIFY(f.shown(s.useFrameHint()));
        // The four corners form a trapezoid. Setting them alone does not enable the button; it is
        // enabled only once the selection is locked.
        QuadratFrame frame;
        frame.corners = {QPointF(100, 100), QPointF(300, 100), QPointF(340, 260), QPointF(60, 260)};
        frame.sizeCm = QSizeF(50, 40);
        f.selection.setFrame(frame);
        QVERIFY(!s.useFrameButton()->isEnabled());
        f.selection.setIsLocked(true);
        QVERIFY(s.useFrameButton()->isEnabled());
        QVERIFY(!f.shown(s.useFrameHint()));

        QTest::mouseClick(s.useFrameButton(), Qt::LeftButton);
        const ScaleCalibration &calibration = f.store.scaleCalibration();
        QVERIFY(calibration.isCalibrated);
        // Frame calibration stores the corners and the size in centimetres, and it shows the frame
        // text instead of a scale factor.
        QCOMPARE(calibration.frameCorners, std::optional<FrameCorners>(frame.corners));
        QCOMPARE(calibration.frameSizeCm, QSizeF(50, 40));
        QVERIFY(s.heading().completed);
        QCOMPARE(s.calibratedLine()->text(),
                 QStringLiteral("Areas measured through the quadrat frame (50 × 40 cm)"));
        QVERIFY(!f.shown(s.calibratedFactor()));
        QVERIFY(!f.shown(s.useFrameButton()));

        // Recalibrating also clears the stored frame corners.
        QTest::mouseClick(s.recalibrateButton(), Qt::LeftButton);
        QVERIFY(!f.store.scaleCalibration().isCalibrated);
        QVERIFY(!f.store.scaleCalibration().frameCorners);
    }
};

DUVUVED_TEST(ScaleSectionTest)
#include "tst_ScaleSection.moc"
