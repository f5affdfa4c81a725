/*
 * Tests that Icons draws a named glyph of the icon font in the asked colour, and that an unknown
 * name gives a warning and a null icon.
 */
#include "TestRegistry.h"

#include "base/widgets/Icons.h"

#include <QImage>
#include <QTest>

using namespace duvuved;

class IconsTest : public QObject
{
    Q_OBJECT
private slots:
    // Counts pixels of the 32 px pixmap that are mostly opaque and strongly red. Over 50 such
    // pixels means the glyph was drawn in red.
    void knownGlyphDrawsInItsColour()
    {
        QVERIFY(Icons::hasGlyph(QStringLiteral("grid_on")));
        const QImage image = Icons::pixmap(QStringLiteral("grid_on"), Qt::red, 32).toImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 128 && qRed(image.pixel(x, y)) > 200)
                    ++red;
        QVERIFY2(red > 50, "the glyph left too few red pixels: the icon font is not in use");
    }
    void unknownGlyphGivesEmptyIcon()
    {
        QVERIFY(!Icons::hasGlyph(QStringLiteral("no_such_glyph")));
        // The warning is expected, so it does not count as a failure.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unknown icon")));
        QVERIFY(Icons::icon(QStringLiteral("no_such_glyph"), Qt::black).isNull());
    }
};

DUVUVED_TEST(IconsTest)
#include "tst_Icons.moc"
