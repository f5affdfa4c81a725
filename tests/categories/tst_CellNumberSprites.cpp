#include "TestRegistry.h"

#include "categories/CellNumberSprites.h"

#include <QPainter>
#include <QTest>

using namespace duvuved;

// Cell numbers are copied from digits drawn once, blended into the pixels by hand (several
// pixels at a time where the processor allows): over any background they must come out as the
// painter would lay the same ink there.
class CellNumberSpritesTest : public QObject
{
    Q_OBJECT
private slots:
    void digitsBlendAsThePainterDoes_data()
    {
        QTest::addColumn<double>("pixelSize");
        QTest::addColumn<QColor>("color");
        QTest::newRow("dense grid, black") << 9.0 << QColor(Qt::black);
        QTest::newRow("zoomed in, yellow") << 30.0 << QColor(255, 255, 0);
        QTest::newRow("zoomed in, veiled white") << 41.0 << QColor(255, 255, 255, 230);
    }

    void digitsBlendAsThePainterDoes()
    {
        QFETCH(double, pixelSize);
        QFETCH(QColor, color);
        CellNumberSprites sprites;
        sprites.reset(pixelSize);
        const QString number = QStringLiteral("1234567890");
        const QSize size(int(sprites.width(number)) + 20,
                         int(sprites.ascent() + sprites.descent()) + 20);
        const QPointF baseline(7.3, 8 + sprites.ascent());
        const auto drawn = [&](QImage image) {
            sprites.draw(image.bits(), image.bytesPerLine(), image.rect(), baseline, number,
                         color.rgba64().premultiplied().toArgb32());
            return image;
        };
        // The ink alone, then the same ink over clear, translucent and opaque bands.
        QImage clear(size, QImage::Format_ARGB32_Premultiplied);
        clear.fill(Qt::transparent);
        const QImage ink = drawn(clear);
        QImage background = clear;
        {
            QPainter painter(&background);
            painter.fillRect(QRect(0, size.height() / 3, size.width(), size.height()),
                             QColor(20, 120, 200, 90));
            painter.fillRect(QRect(0, 2 * size.height() / 3, size.width(), size.height()),
                             QColor(200, 60, 10));
            painter.fillRect(QRect(size.width() / 2, 0, 3, size.height()), QColor(255, 255, 0));
        }
        const QImage written = drawn(background);
        QImage expected = background;
        QPainter(&expected).drawImage(0, 0, ink);

        int inked = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                inked += qAlpha(ink.pixel(x, y)) > 0;
                const QRgb got = written.pixel(x, y);
                const QRgb want = expected.pixel(x, y);
                // Digits whose edges touch are laid one after the other, so a pixel may differ
                // by a rounding.
                const int off = std::max({qAbs(qRed(got) - qRed(want)),
                                          qAbs(qGreen(got) - qGreen(want)),
                                          qAbs(qBlue(got) - qBlue(want)),
                                          qAbs(qAlpha(got) - qAlpha(want))});
                QVERIFY2(off <= 1, qPrintable(QStringLiteral("pixel %1, %2: %3, expected %4")
                                                  .arg(x)
                                                  .arg(y)
                                                  .arg(got, 8, 16)
                                                  .arg(want, 8, 16)));
            }
        }
        QVERIFY(inked > 10 * int(pixelSize));
    }
};

DUVUVED_TEST(CellNumberSpritesTest)
#include "tst_CellNumberSprites.moc"
