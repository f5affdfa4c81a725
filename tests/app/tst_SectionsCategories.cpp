/*
 * Drives a live categories section, which shows one button per category of a CategoryProvider,
 * through clicks, mouse moves, list changes and language changes. It checks labels, colours, text
 * contrast, selection marks and hover opacity. Each slot builds its own fixture, which loads
 * French messages and shows the section in a real window so that grabbing, hit testing and hover
 * events work. The section works through the provider: a click sets the provider's selected
 * category, and a selection or list set on the provider from outside shows up on the buttons.
 */
#include "TestRegistry.h"

#include "app/sections/CategoriesSection.h"
#include "app/sections/CategoryButton.h"
#include "app/sections/CategoryFill.h"
#include "base/Messages.h"
#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"
#include "categories/CellColors.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace duvuved;

namespace {

// Members are destroyed in reverse order, so the window, which owns the section through its
// layout, goes before the messages and provider the section was built on.
struct CategoriesSectionFixture
{
    Messages messages;
    CategoryProvider categories;
    QWidget window;
    CategoriesSection *section = nullptr;

    CategoriesSectionFixture()
    {
        // French is loaded first, so the labels start in the French texts the slots compare
        // against.
        messages.load(QStringLiteral("fr"));
        section = new CategoriesSection(messages, categories);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(section);
        layout->addStretch(1);
        window.resize(420, 700);
        window.show();
    }

    // at() expects an index within the current button list, whose size changes when the provider's
    // list changes.
    CategoryButton *button(int i) const { return section->buttons().at(i); }
    void click(int i) const
    {
        QTest::mouseClick(button(i), Qt::LeftButton, {}, button(i)->rect().center());
    }
    QStringList labels() const
    {
        QStringList texts;
        for (const CategoryButton *b : section->buttons())
            texts << b->text();
        return texts;
    }
    // A button counts as marked only when it is both selected and raised, so each entry checks the
    // two together.
    QList<bool> marks() const
    {
        QList<bool> selected;
        for (const CategoryButton *b : section->buttons())
            selected << (b->isSelected() && b->isRaised());
        return selected;
    }
};

} // namespace

class CategoriesSectionTest : public QObject
{
    Q_OBJECT
private slots:
    void oneButtonPerCategoryInItsColour()
    {
        CategoriesSectionFixture f;
        QCOMPARE(f.labels(),
                 (QStringList{QStringLiteral("Maërl vivant"), QStringLiteral("Maërl mort"),
                              QStringLiteral("Sédiment"), QStringLiteral("Autres")}));
        // Dead maërl is light: black text, over the colour as it shows on the panel.
        QCOMPARE(f.button(0)->color(),
                 categoryFillOnPaper(QStringLiteral("rgba(139, 0, 21, 0.4)")));
        // The grab renders the button as painted, text included, for the pixel counts below.
        const QImage dead = f.button(1)->grab().toImage();
        // Counts pixels within 30 of the colour on each of red, green and blue, which tolerates
        // antialiased text edges.
        const auto countNear = [](const QImage &image, QColor colour) {
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (qAbs(c.red() - colour.red()) < 30 &&
                        qAbs(c.green() - colour.green()) < 30 &&
                        qAbs(c.blue() - colour.blue()) < 30)
                        ++n;
                }
            return n;
        };
        // More than 20 near-black pixels show the text is drawn dark. More than half of all pixels
        // near the fill show the background is the category colour as it appears on paper.
        QVERIFY(countNear(dead, Qt::black) > 20);
        QVERIFY(countNear(dead, categoryFillOnPaper(QStringLiteral("rgba(255, 187, 139, 0.5)"))) >
                dead.width() * dead.height() / 2);
        // Full width: every button spans the section.
        QCOMPARE(f.button(3)->width(), f.section->width());
    }

    // Every name reads on its button, the light pink and orange of the detailed set included:
    // black or white text at a contrast ratio of at least 4.5 with the button's fill.
    void namesReadOnEveryColour()
    {
        CategoriesSectionFixture f;
        f.categories.setCategories(detailedCategorySet());
        QCOMPARE(f.section->buttons().size(), detailedCategorySet().size());
        // Adapts a QColor to relativeLuminance, which takes the three channels separately.
        const auto luminance = [](const QColor &c) {
            return relativeLuminance(c.red(), c.green(), c.blue());
        };
        for (const CategoryButton *button : f.section->buttons()) {
            const std::optional<QColor> text = button->textColor();
            // An empty optional never equals a colour, and QVERIFY returns on failure, so the
            // dereference below is reached only with a value.
            QVERIFY(text == QColor(Qt::black) || text == QColor(Qt::white));
            const double ratio = contrastRatio(luminance(*text), luminance(button->color()));
            QVERIFY2(ratio >= 4.5,
                     qPrintable(QStringLiteral("%1: %2").arg(button->category().name).arg(ratio)));
        }
    }

    void clickSelectsAndMarksTheCategory()
    {
        CategoriesSectionFixture f;
        QCOMPARE(f.marks(), (QList<bool>{false, false, false, false}));
        QSignalSpy selected(&f.categories, &CategoryProvider::selectedCategoryChanged);
        // One click emits selectedCategoryChanged exactly once, and the selection is the category
        // at the same index in the simple set.
        f.click(2);
        QCOMPARE(selected.size(), 1);
        QCOMPARE(f.categories.selectedCategory(), simpleCategorySet().at(2));
        QCOMPARE(f.marks(), (QList<bool>{false, false, true, false}));
        f.click(0);
        QCOMPARE(f.categories.selectedCategory(), simpleCategorySet().at(0));
        QCOMPARE(f.marks(), (QList<bool>{true, false, false, false}));
        // Selected from elsewhere (a loaded analysis): the mark follows.
        f.categories.setCategory(simpleCategorySet().at(3));
        QCOMPARE(f.marks(), (QList<bool>{false, false, false, true}));
        // Clearing the provider's category unmarks every button.
        f.categories.setCategory(std::nullopt);
        QCOMPARE(f.marks(), (QList<bool>{false, false, false, false}));
    }

    void listChangeRebuildsTheButtons()
    {
        CategoriesSectionFixture f;
        f.categories.setCategory(simpleCategorySet().at(1));
        // The detailed set has 13 categories. After the rebuild the mark stays on index 1, where
        // it was before the switch.
        f.categories.setCategories(detailedCategorySet());
        QCOMPARE(f.section->buttons().size(), 13);
        QCOMPARE(f.button(6)->text(), QStringLiteral("Maërl vivant x Maërl mort"));
        QCOMPARE(f.marks().indexOf(true), 1);
        const Category own{QStringLiteral("3f1c1e7a-5d0b-4c1e-9a57-3f0f5c2d9b11"),
                           QStringLiteral("Zostères"), QStringLiteral("rgba(10, 120, 60, 0.5)")};
        // A list holding one category of its own shows that the buttons come from whatever list
        // the provider holds.
        f.categories.setCategories({own});
        QCOMPARE(f.labels(), QStringList{QStringLiteral("Zostères")});
        f.click(0);
        QCOMPARE(f.categories.selectedCategory(), own);
    }

    void hoverShowsAtNinetyPercent()
    {
        CategoriesSectionFixture f;
        QCOMPARE(f.button(1)->opacity(), 1.0);
        // Widget-level clicks of earlier tests leave Qt's record of the pressed widget behind,
        // which stops leave events; a click through the window clears it.
        QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseMove(f.button(1), f.button(1)->rect().center());
        // QTRY_COMPARE keeps processing events until the opacity matches or it times out.
        QTRY_COMPARE(f.button(1)->opacity(), 0.9);
        // Hover changes only the opacity; the fill stays the category colour on paper.
        QCOMPARE(f.button(1)->color(), categoryFillOnPaper(simpleCategorySet().at(1).color));
        QTest::mouseMove(f.button(3), f.button(3)->rect().center());
        QTRY_COMPARE(f.button(1)->opacity(), 1.0);
        QCOMPARE(f.button(3)->opacity(), 0.9);
    }

    void namesFollowLanguageSwitch()
    {
        CategoriesSectionFixture f;
        QVERIFY(f.messages.load(QStringLiteral("en")));
        // Polled, so the relabelling gets event-loop turns after the language load before the
        // comparison gives up.
        QTRY_COMPARE(f.labels(),
                     (QStringList{QStringLiteral("Alive Maërl"), QStringLiteral("Dead Maërl"),
                                  QStringLiteral("Sediment"), QStringLiteral("Others")}));
    }
};

DUVUVED_TEST(CategoriesSectionTest)
#include "tst_SectionsCategories.moc"
