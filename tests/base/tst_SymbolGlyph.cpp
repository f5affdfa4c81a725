/*
 * Tests SymbolGlyph::leading, which recognises a pictograph at the start of a message and splits
 * it into an icon-font name and the remaining text, and the widgets that use it. SymbolLabel keeps
 * the whole message, shows only the rest as text, and reserves a left margin where it paints the
 * icon in the palette's text colour. Notice shows its detail through a SymbolLabel child that
 * carries the icon.
 */
#include "TestRegistry.h"

#include "base/widgets/Icons.h"
#include "base/widgets/Notice.h"
#include "base/widgets/SymbolGlyph.h"
#include "base/widgets/SymbolLabel.h"

#include <QImage>
#include <QTest>

using namespace duvuved;

namespace {

// Pixels of the image left of column `right` that are mostly `colour`.
int pixelsOfColour(const QImage &image, int right, QColor colour)
{
    // A pixel counts when it is more than half opaque and each channel is within 40 of the colour;
    // the column limit is clamped to the image width.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < std::min(right, image.width()); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 128 && std::abs(c.red() - colour.red()) < 40 &&
                std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40)
                ++count;
        }
    return count;
}

} // namespace

class SymbolGlyphTest : public QObject
{
    Q_OBJECT
private slots:
    void leadingPictograph_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("rest");
        QTest::newRow("tip") << QStringLiteral("💡 Tip: Click and drag") << true << "lightbulb"
                             << "Tip: Click and drag";
        QTest::newRow("drawing mode") << QStringLiteral("🎯 Mode dessin actif") << true << "adjust"
                                      << "Mode dessin actif";
        // A variation selector right after the pictograph is consumed with it, so none of it leaks
        // into the rest.
        QTest::newRow("variation selector")
            << QStringLiteral("💡\uFE0F Astuce") << true << "lightbulb"
            << "Astuce";
        // A message that is only the pictograph still matches, with an empty rest.
        QTest::newRow("alone") << QStringLiteral("💡") << true << "lightbulb"
                               << "";
        QTest::newRow("not at the start") << QStringLiteral("Tip 💡") << false << ""
                                          << "";
        // A symbol outside the recognised set is not taken as a pictograph.
        QTest::newRow("other symbol") << QStringLiteral("✓ Grid is active") << false << ""
                                      << "";
        QTest::newRow("empty") << QString() << false << ""
                               << "";
    }
    void leadingPictograph()
    {
        QFETCH(QString, text);
        QFETCH(bool, found);
        QFETCH(QString, icon);
        QFETCH(QString, rest);
        const std::optional<SymbolGlyph> symbol = SymbolGlyph::leading(text);
        QCOMPARE(symbol.has_value(), found);
        if (!symbol)
            return;
        QCOMPARE(symbol->iconName, icon);
        QCOMPARE(symbol->rest, rest);
        // Every recognised pictograph must map to a name the icon font really has.
        QVERIFY(Icons::hasGlyph(symbol->iconName));
    }

    // The pictograph is drawn from the icon font whatever fonts are installed: an emoji font
    // is not needed, and one that is installed is not used either.
    void labelDrawsTheIconInPlaceOfThePictograph()
    {
        SymbolLabel label;
        QPalette palette = label.palette();
        // Red text lets the icon's pixels be told apart from the background in the grab below.
        palette.setColor(QPalette::WindowText, Qt::red);
        label.setPalette(palette);
        label.setMessage(QStringLiteral("💡 Astuce : glissez"));
        QCOMPARE(label.message(), QStringLiteral("💡 Astuce : glissez"));
        QCOMPARE(label.icon(), QStringLiteral("lightbulb"));
        QCOMPARE(label.text(), QStringLiteral("Astuce : glissez"));
        label.resize(300, 30);
        const int margin = label.contentsMargins().left();
        // The reserved margin is at least one line high, leaving room for the icon.
        QVERIFY(margin >= label.fontMetrics().height());
        // Only pixels left of the margin are counted, so red text pixels cannot satisfy the check.
        QVERIFY2(pixelsOfColour(label.grab().toImage(), margin, Qt::red) > 20,
                 "no icon was drawn left of the text");

        label.setMessage(QStringLiteral("Plain text"));
        QVERIFY(label.icon().isEmpty());
        QCOMPARE(label.text(), QStringLiteral("Plain text"));
        // A message without a pictograph drops the reserved margin back to 0.
        QCOMPARE(label.contentsMargins().left(), 0);
    }

    void noticeKeepsTheWholeMessage()
    {
        Notice notice;
        notice.setDetail(QStringLiteral("💡 Tip: Click and drag"));
        QCOMPARE(notice.detail(), QStringLiteral("💡 Tip: Click and drag"));
        QStringList icons;
        for (const SymbolLabel *label : notice.findChildren<SymbolLabel *>())
            icons << label->icon();
        QVERIFY(icons.contains(QStringLiteral("lightbulb")));
    }
};

DUVUVED_TEST(SymbolGlyphTest)
#include "tst_SymbolGlyph.moc"
