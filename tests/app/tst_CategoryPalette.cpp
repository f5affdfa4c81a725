/*
 * Checks the category palette widget against a live CategoryProvider. The tests cover one swatch
 * per category under a count pill, selection by click and by the provider, the check mark's
 * contrast colour, hover growth, tool tips, the height limit of the scrolling list and language
 * switching. Each test builds its own PaletteFixture: French messages, a provider and a palette
 * placed at the top of a shown window, so layout, painting and mouse events are real.
 * pixelsInsideSquare counts matching pixels in a grab of one swatch, and shownToolTip finds the
 * tool tip window that is visible.
 */
#include "TestRegistry.h"

#include "app/sections/CategoryFill.h"
#include "app/sections/CategoryPalette.h"
#include "app/sections/CategorySwatch.h"
#include "base/Messages.h"
#include "base/widgets/Chip.h"
#include "base/widgets/KeyHint.h"
#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"

#include <QApplication>
#include <QHelpEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

using namespace duvuved;

namespace {

struct PaletteFixture
{
    Messages messages;
    CategoryProvider categories;
    QWidget window;
    CategoryPalette *palette = nullptr;

    // The window height bounds the swatch list: listIsAtMostSeventyPercentOfTheWindow passes 400
    // and expects a list 280 px tall.
    explicit PaletteFixture(int windowHeight = 900)
    {
        messages.load(QStringLiteral("fr"));
        palette = new CategoryPalette(messages, categories);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(palette, 0, Qt::AlignHCenter | Qt::AlignTop);
        layout->addStretch(1);
        window.resize(60, windowHeight);
        // The window must be shown for geometry, grabs and hover events to happen at all.
        window.show();
    }

    CategorySwatch *swatch(int i) const { return palette->swatches().at(i); }
    void click(int i) const
    {
        // Clicks at the swatch centre, so selection goes through the swatch's own mouse handling
        // as a user's click would.
        QTest::mouseClick(swatch(i), Qt::LeftButton, {}, swatch(i)->rect().center());
    }
    // Selection state of every swatch in list order, compared as a whole, so a second selected
    // swatch also fails the check.
    QList<bool> marks() const
    {
        QList<bool> selected;
        for (const CategorySwatch *s : palette->swatches())
            selected << s->isSelected();
        return selected;
    }
};

// Pixels of `colour` inside the square of a swatch, away from its border.
int pixelsInsideSquare(CategorySwatch *swatch, QColor colour)
{
    const QImage image = swatch->grab().toImage();
    const QSize box = CategorySwatch::boxSize();
    // The square is centred across the box and starts 2 px from its top; 4 px more keeps the scan
    // off its border, so the scanned area is side − 8 px on each edge.
    const int left = (box.width() - CategorySwatch::side) / 2 + 4;
    const int top = 2 + 4;
    // The bottom-right corner holds the key cap of the digit that picks the category.
    const int capLeft = left - 4 + CategorySwatch::side - KeyHint::side - 2;
    const int capTop = top - 4 + CategorySwatch::side - KeyHint::side - 2;
    int n = 0;
    // Pixels at or right of capLeft and at or below capTop are skipped, so the key cap's digit
    // never counts as mark or fill.
    for (int y = top; y < top + CategorySwatch::side - 8; ++y)
        for (int x = left; x < left + CategorySwatch::side - 8; ++x) {
            if (x >= capLeft && y >= capTop)
                continue;
            const QColor c = image.pixelColor(x, y);
            // A match needs each of red, green and blue within 39 of the colour, which tolerates
            // antialiasing: (30, 30, 30) counts as black, (50, 0, 0) does not.
            if (qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40 &&
                qAbs(c.blue() - colour.blue()) < 40)
                ++n;
        }
    return n;
}

QWidget *shownToolTip()
{
    // QTipLabel is the class name of Qt's tool tip window; matching it by name avoids private
    // headers.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

class CategoryPaletteTest : public QObject
{
    Q_OBJECT
private slots:
    void countPillAndOneSwatchPerCategory()
    {
        PaletteFixture f;
        // The provider starts with simpleCategorySet, four categories, as the swatch check below
        // confirms.
        QCOMPARE(f.palette->countPill()->text(), QStringLiteral("4"));
        QCOMPARE(f.palette->countPill()->toolTip(), QStringLiteral("Nombre de catégories"));
        QCOMPARE(f.palette->swatches().size(), 4);
        QCOMPARE(f.swatch(0)->category(), simpleCategorySet().at(0));
        QCOMPARE(f.swatch(0)->size(), CategorySwatch::boxSize());
        // Squares in list order, 8 px apart.
        const int step = f.swatch(1)->y() - f.swatch(0)->y();
        QCOMPARE(step - CategorySwatch::side, 8);
        // Replacing the set must rebuild both the pill and the swatches with no call on the
        // palette.
        f.categories.setCategories(detailedCategorySet());
        QCOMPARE(f.palette->countPill()->text(), QStringLiteral("13"));
        QCOMPARE(f.palette->swatches().size(), 13);
        QCOMPARE(f.swatch(12)->category(), detailedCategorySet().at(12));
    }

    void clickSelectsAndChecksTheSwatch()
    {
        PaletteFixture f;
        QSignalSpy selected(&f.categories, &CategoryProvider::selectedCategoryChanged);
        f.click(2);
        QCOMPARE(selected.size(), 1);
        QCOMPARE(f.categories.selectedCategory(), simpleCategorySet().at(2));
        QCOMPARE(f.marks(), (QList<bool>{false, false, true, false}));
        // Selecting through the provider rather than by click must move the mark too, so swatches
        // follow the provider's state.
        f.categories.setCategory(simpleCategorySet().at(1));
        QCOMPARE(f.marks(), (QList<bool>{false, true, false, false}));
    }

    // The mark takes the text colour that reads best over the swatch as it shows on the panel:
    // a half-transparent colour shows light there, whatever its own shade.
    void checkMarkInTheContrastColour_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("color"); // empty: the list's own
        QTest::addColumn<QColor>("contrast");
        // Rows give the swatch index, a colour to replace the list's own and the contrast colour
        // the mark must use.
        QTest::newRow("sediment: black on light brown") << 2 << "" << QColor(Qt::black);
        QTest::newRow("dead maerl: black on light orange") << 1 << "" << QColor(Qt::black);
        QTest::newRow("opaque dark brown: white") << 2 << "rgb(93, 56, 0)" << QColor(Qt::white);
    }
    void checkMarkInTheContrastColour()
    {
        QFETCH(int, index);
        QFETCH(QString, color);
        QFETCH(QColor, contrast);
        PaletteFixture f;
        QList<Category> list = simpleCategorySet();
        // Rows without a colour keep the provider's default list, so index picks straight from
        // simpleCategorySet.
        if (!color.isEmpty()) {
            list[index].color = color;
            f.categories.setCategories(list);
        }
        CategorySwatch *swatch = f.swatch(index);
        // No contrast pixels before selection, yet more than 800 pixels of the fill as painted on
        // the panel.
        QCOMPARE(pixelsInsideSquare(swatch, contrast), 0);
        const int fill = pixelsInsideSquare(swatch, categoryFillOnPaper(list.at(index).color));
        QVERIFY(fill > 800);
        f.click(index);
        // After the click the mark adds more than 30 contrast pixels.
        QVERIFY(pixelsInsideSquare(swatch, contrast) > 30);
        // The other swatches stay unmarked.
        QCOMPARE(pixelsInsideSquare(f.swatch(3), Qt::black), 0);
    }

    void hoverGrowsTheSwatch()
    {
        PaletteFixture f;
        QCOMPARE(f.swatch(1)->scale(), 1.0);
        // Widget-level clicks of earlier tests leave Qt's record of the pressed widget behind,
        // which stops leave events; a click through the window clears it.
        QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseMove(f.swatch(1), f.swatch(1)->rect().center());
        // QTRY_COMPARE polls until its timeout, so the scale may arrive after later event
        // processing.
        QTRY_COMPARE(f.swatch(1)->scale(), CategorySwatch::hoverScale);
        QTest::mouseMove(f.swatch(3), f.swatch(3)->rect().center());
        // Moving to another swatch must both shrink the first back to 1.0 and grow the new one.
        QTRY_COMPARE(f.swatch(1)->scale(), 1.0);
        QTRY_COMPARE(f.swatch(3)->scale(), CategorySwatch::hoverScale);
    }

    void toolTipNamesTheCategoryAtTheRight()
    {
        PaletteFixture f;
        CategorySwatch *swatch = f.swatch(0);
        QCOMPARE(swatch->toolTip(), QStringLiteral("Maërl vivant"));
        const QPoint at = swatch->rect().center();
        // A ToolTip help event at the centre makes the swatch show its tip as hovering would, with
        // no hover delay.
        QHelpEvent help(QEvent::ToolTip, at, swatch->mapToGlobal(at));
        QApplication::sendEvent(swatch, &help);
        QTRY_VERIFY(shownToolTip());
        QCOMPARE(QToolTip::text(), QStringLiteral("Maërl vivant"));
        QWidget *tip = shownToolTip();
        // The tip's left edge must be at or right of the swatch's right edge in global
        // coordinates, so it opens beside the palette.
        QVERIFY(tip->geometry().left() >= swatch->mapToGlobal(QPoint(swatch->width(), 0)).x());
        // Hiding the tip keeps it from being found by later tests.
        QToolTip::hideText();
    }

    void listIsAtMostSeventyPercentOfTheWindow()
    {
        PaletteFixture f(400);
        f.categories.setCategories(detailedCategorySet());
        QScrollArea *list = f.palette->swatchList();
        // 70 % of 400 is 280; thirteen swatches overflow that, so the scroll bar gets a positive
        // maximum.
        QTRY_COMPARE(list->height(), 280);
        QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
        QCOMPARE(list->verticalScrollBar()->width(), CategoryPalette::scrollBarWidth);

        f.window.resize(60, 1200);
        // At 1200 the limit is 840, and the list then takes exactly the height of its thirteen
        // boxes and no longer scrolls.
        const int content = 13 * CategorySwatch::boxSize().height();
        QTRY_COMPARE(list->height(), content);
        QTRY_COMPARE(list->verticalScrollBar()->maximum(), 0);
    }

    void textsFollowLanguageSwitch()
    {
        PaletteFixture f;
        QVERIFY(f.messages.load(QStringLiteral("en")));
        // The new texts may reach the pill through the event loop, so the check polls.
        QTRY_COMPARE(f.palette->countPill()->toolTip(), QStringLiteral("Category count"));
        QCOMPARE(f.swatch(0)->toolTip(), QStringLiteral("Alive Maërl"));
        QCOMPARE(f.swatch(3)->toolTip(), QStringLiteral("Others"));
    }
};

DUVUVED_TEST(CategoryPaletteTest)
#include "tst_CategoryPalette.moc"
