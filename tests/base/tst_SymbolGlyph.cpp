#include "TestRegistry.h"

#include "base/widgets/Icons.h"
#include "base/widgets/Notice.h"
#include "base/widgets/SymbolGlyph.h"
#include "base/widgets/SymbolLabel.h"

#include <QFontDatabase>
#include <QImage>
#include <QTest>

using namespace duvuved;

namespace {

// The embedded icon font on its own: it has no emoji, and Qt may not look elsewhere.
QFont fontWithoutEmoji()
{
    QFont font(Icons::fontFamily());
    font.setPixelSize(16);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

bool emojiFontInstalled()
{
    return QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji"));
}

// Pixels of the image left of column `right` that are mostly `colour`.
int pixelsOfColour(const QImage &image, int right, QColor colour)
{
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
        QTest::newRow("variation selector")
            << QStringLiteral("💡\uFE0F Astuce") << true << "lightbulb"
            << "Astuce";
        QTest::newRow("alone") << QStringLiteral("💡") << true << "lightbulb"
                               << "";
        QTest::newRow("not at the start") << QStringLiteral("Tip 💡") << false << ""
                                          << "";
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
        QVERIFY(Icons::hasGlyph(symbol->iconName));
    }

    void fontWithoutTheGlyphDoesNotDrawIt()
    {
        const QFont font = fontWithoutEmoji();
        QVERIFY(!SymbolGlyph::fontDraws(font, U'\U0001F4A1'));
        QVERIFY(!SymbolGlyph::fontDraws(font, U'\U0001F3AF'));
        // The same font does draw its own characters.
        QVERIFY(
            SymbolGlyph::fontDraws(font, Icons::glyphChar(QStringLiteral("lightbulb")).unicode()));
    }

    void installedEmojiFontDrawsTheGlyph()
    {
        if (!emojiFontInstalled())
            QSKIP("no colour emoji font installed");
        QVERIFY(SymbolGlyph::fontDraws(QFont(), U'\U0001F4A1'));
        QVERIFY(SymbolGlyph::fontDraws(QFont(), U'\U0001F3AF'));
    }

    void labelDrawsTheIconWhereNoFontHasTheGlyph()
    {
        SymbolLabel label;
        label.setFont(fontWithoutEmoji());
        QPalette palette = label.palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        label.setPalette(palette);
        label.setMessage(QStringLiteral("💡 Astuce : glissez"));
        QCOMPARE(label.message(), QStringLiteral("💡 Astuce : glissez"));
        QCOMPARE(label.fallbackIcon(), QStringLiteral("lightbulb"));
        QCOMPARE(label.text(), QStringLiteral("Astuce : glissez"));
        label.resize(300, 30);
        const int margin = label.contentsMargins().left();
        QVERIFY(margin >= label.fontMetrics().height());
        QVERIFY2(pixelsOfColour(label.grab().toImage(), margin, Qt::red) > 20,
                 "no icon was drawn left of the text");

        label.setMessage(QStringLiteral("Plain text"));
        QVERIFY(label.fallbackIcon().isEmpty());
        QCOMPARE(label.text(), QStringLiteral("Plain text"));
        QCOMPARE(label.contentsMargins().left(), 0);
    }

    void labelChoosesAgainWhenItsFontChanges()
    {
        if (!emojiFontInstalled())
            QSKIP("no colour emoji font installed");
        SymbolLabel label;
        label.setMessage(QStringLiteral("🎯 Drawing mode active"));
        QVERIFY(label.fallbackIcon().isEmpty());
        QCOMPARE(label.text(), QStringLiteral("🎯 Drawing mode active"));
        label.setFont(fontWithoutEmoji());
        QCOMPARE(label.fallbackIcon(), QStringLiteral("adjust"));
        QCOMPARE(label.text(), QStringLiteral("Drawing mode active"));
    }

    void noticeKeepsTheWholeMessage()
    {
        Notice notice;
        notice.setFont(fontWithoutEmoji());
        notice.setDetail(QStringLiteral("💡 Tip: Click and drag"));
        QCOMPARE(notice.detail(), QStringLiteral("💡 Tip: Click and drag"));
        QStringList icons;
        for (const SymbolLabel *label : notice.findChildren<SymbolLabel *>())
            icons << label->fallbackIcon();
        QVERIFY(icons.contains(QStringLiteral("lightbulb")));
    }
};

DUVUVED_TEST(SymbolGlyphTest)
#include "tst_SymbolGlyph.moc"
