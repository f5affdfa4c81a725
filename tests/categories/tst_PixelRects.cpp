/*
 * Checks filledPixels, writePixels and putUnderRow against QPainter. For each row, the painter
 * fills a rectangle on a banded background, with Source composition when writing and
 * DestinationOver when laying the colour under. The same rectangle is then written through the
 * helpers onto a second copy, and every pixel of the two images must be equal. This requires
 * filledPixels to give exactly the whole pixels the painter touches.
 */
#include "TestRegistry.h"

#include "categories/PixelRects.h"

#include <QPainter>
#include <QTest>

using namespace duvuved;

namespace {

// A premultiplied image with a background of every kind: clear, translucent and opaque bands.
QImage background()
{
    // Rows 0–9 stay clear, rows 10–19 are translucent with alpha 90, and rows 20–29 are opaque.
    QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 10, 40, 10), QColor(20, 120, 200, 90));
    painter.fillRect(QRect(0, 20, 40, 10), QColor(200, 60, 10));
    return image;
}

} // namespace

// The grid's cells and lines are written straight into its pixels: they must cover the pixels,
// and come out in the colours, that Qt's own painter gives them.
class PixelRectsTest : public QObject
{
    Q_OBJECT
private slots:
    void fillsAsThePainterDoes_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("under"); // laid under the pixels, or written
        const bool written = false;
        const bool under = true;
        QTest::newRow("whole pixels, opaque") << QRectF(3, 2, 10, 20) << QColor(10, 200, 30)
                                              << written;
        QTest::newRow("edges on half pixels") << QRectF(2.5, 1.5, 7, 24.5) << QColor(90, 40, 250)
                                              << written;
        QTest::newRow("fractional, translucent")
            << QRectF(4.49, 0.51, 17.02, 28.7) << QColor(255, 255, 255, 51) << written;
        QTest::newRow("thinner than a pixel") << QRectF(7.3, 0, 0.4, 30) << QColor(255, 0, 0, 200)
                                              << written;
        QTest::newRow("line under every background")
            << QRectF(5.5, 0, 1, 30) << QColor(255, 255, 0) << under;
        QTest::newRow("wide line under, fractional")
            << QRectF(0.2, 8.6, 39.5, 13.1) << QColor(255, 255, 0) << under;
    }

    void fillsAsThePainterDoes()
    {
        QFETCH(QRectF, rect);
        QFETCH(QColor, color);
        QFETCH(bool, under);
        QImage expected = background();
        {
            QPainter painter(&expected);
            // Source replaces each pixel, alpha included. DestinationOver puts the colour beneath
            // what is there, so the opaque band keeps its colour and the clear band takes the new
            // one.
            painter.setCompositionMode(under ? QPainter::CompositionMode_DestinationOver
                                           : QPainter::CompositionMode_Source);
            painter.fillRect(rect, color);
        }
        QImage written = background();
        // Clipped to the image so that neither helper writes outside its rows.
        const QRect pixels = filledPixels(rect).intersected(written.rect());
        // Premultiplied to match the image format: the white at alpha 51 is stored with each
        // channel scaled to about 51.
        const QRgb pixel = color.rgba64().premultiplied().toArgb32();
        // writePixels takes the raw bits and row stride; putUnderRow takes a pointer to the first
        // pixel of one row's span and the span's width.
        if (!under)
            writePixels(written.bits(), written.bytesPerLine(), pixels, pixel);
        else
            for (int y = pixels.top(); y <= pixels.bottom(); ++y)
                putUnderRow(reinterpret_cast<QRgb *>(written.scanLine(y)) + pixels.left(),
                            pixels.width(), pixel);
        // Compared exactly, with no tolerance, and the first differing pixel is reported in
        // hexadecimal.
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                QVERIFY2(written.pixel(x, y) == expected.pixel(x, y),
                         qPrintable(QStringLiteral("pixel %1, %2: %3 where the painter gives %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(written.pixel(x, y), 8, 16)
                                        .arg(expected.pixel(x, y), 8, 16)));
    }
};

DUVUVED_TEST(PixelRectsTest)
#include "tst_PixelRects.moc"
