/*
 * Tests the layout helpers that keep widgets apart: FlowLayout, FloatingStack and ElidedLabel.
 * FlowLayout tests place fixed-size boxes in a host, run heightForWidth and setGeometry at given
 * widths, and check each box's position, the line count and whether the separator is shown. The
 * stack test shows, hides and raises stacked boxes and reads which widget is hit at a point. The
 * label test resizes an ElidedLabel and checks the text it shows.
 */
#include "TestRegistry.h"

#include "base/widgets/ElidedLabel.h"
#include "base/widgets/FloatingStack.h"
#include "base/widgets/FlowLayout.h"

#include <QTest>

using namespace duvuved;

namespace {

// A fixed size pins both minimum and maximum, so any change a layout made to a box's size would
// show in the checks.
QWidget *fixedBox(QWidget *parent, int width, int height)
{
    auto *box = new QWidget(parent);
    box->setFixedSize(width, height);
    return box;
}

} // namespace

// The kit's pieces that keep widgets apart: lines that wrap instead of squeezing, floating
// widgets in a fixed order, a label that gives way with an ellipsis.
class FloatingLayoutTest : public QObject
{
    Q_OBJECT
private slots:
    // Three 100 px widgets, the second after a 10 px gap, a 1 px separator and 5 px more,
    // the third trailing after 10 px.
    void flowWrapsAtMinimumSizes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QPoint>("second");
        QTest::addColumn<QPoint>("third");
        QTest::addColumn<bool>("separatorShown");
        // At 400 px: a covers 0-100, the 10 px gap puts the separator at 110, and 5 px more put b
        // at 116. The trailing c sits at 400 - 100 = 300.
        QTest::newRow("one line, trailing at the right")
            << 400 << 1 << QPoint(116, 0) << QPoint(300, 0) << true;
        // At 250 px, c would end at 216 + 10 + 100 = 326, so it wraps to y = 20 + 8 = 28,
        // right-aligned at 250 - 100 = 150.
        QTest::newRow("third on a line of its own, at the right")
            << 250 << 2 << QPoint(116, 0) << QPoint(150, 28) << true;
        QTest::newRow("second starts a line: no separator")
            << 150 << 3 << QPoint(0, 28) << QPoint(50, 56) << false;
        // At 60 px, every box is wider than the line. Each gets a line of its own at x 0, at full
        // size, and the trailing c is not pushed left of 0.
        QTest::newRow("narrower than a widget: none shrinks")
            << 60 << 3 << QPoint(0, 28) << QPoint(0, 56) << false;
    }
    void flowWrapsAtMinimumSizes()
    {
        QFETCH(int, width);
        QFETCH(int, lines);
        QFETCH(QPoint, second);
        QFETCH(QPoint, third);
        QFETCH(bool, separatorShown);
        QWidget host;
        auto *flow = new FlowLayout(&host);
        flow->setLineSpacing(8);
        QWidget *a = fixedBox(&host, 100, 20);
        QWidget *b = fixedBox(&host, 100, 20);
        QWidget *c = fixedBox(&host, 100, 20);
        QWidget *separator = fixedBox(&host, 1, 20);
        // Lets the separator's height go below the 20 px that setFixedSize pinned.
        separator->setMinimumHeight(0);
        flow->addWidget(a);
        // The braces give the gap before the separator, the separator, and the gap after it.
        flow->addWidget(b, {10, separator, 5});
        flow->addWidget(c, {10, nullptr, 0}, FlowLayout::Place::Trailing);
        // Lines of 20 px with 8 px between them, e.g. 3 lines give 3 * 20 + 2 * 8 = 76.
        QCOMPARE(flow->heightForWidth(width), lines * 20 + (lines - 1) * 8);
        flow->setGeometry(QRect(0, 0, width, flow->heightForWidth(width)));
        QCOMPARE(flow->lineCount(), lines);
        QCOMPARE(a->geometry(), QRect(0, 0, 100, 20));
        QCOMPARE(b->pos(), second);
        QCOMPARE(c->pos(), third);
        for (QWidget *w : {a, b, c})
            QCOMPARE(w->size(), QSize(100, 20));
        QCOMPARE(!separator->isHidden(), separatorShown);
        if (separatorShown)
            QCOMPARE(separator->x(), 110);
        // Only the widest widget bounds how narrow the host may be.
        QCOMPARE(flow->minimumSize().width(), 100);
    }

    // At 500 px: a covers 0-100 and grows starts after the 10 px gap at 110. The trailing c sits
    // at 500 - 60 = 440, so grows fills up to 10 px short of it: 430 - 110 = 320 wide.
    void flowGivesTheFreeWidthToTheExpandingWidget()
    {
        QWidget host;
        auto *flow = new FlowLayout(&host);
        QWidget *a = fixedBox(&host, 100, 20);
        auto *grows = new QWidget(&host);
        grows->setMinimumSize(50, 20);
        QWidget *c = fixedBox(&host, 60, 20);
        flow->addWidget(a);
        flow->addWidget(grows, {10, nullptr, 0}, FlowLayout::Place::Expanding);
        flow->addWidget(c, {10, nullptr, 0}, FlowLayout::Place::Trailing);
        flow->setGeometry(QRect(0, 0, 500, 20));
        QCOMPARE(grows->geometry(), QRect(110, 0, 320, 20));
        QCOMPARE(c->x(), 440);
        // A hidden widget takes no room and leaves no gap.
        grows->hide();
        flow->setGeometry(QRect(0, 0, 500, 20));
        // c stays at 440 since it is trailing. The hint is a 100 + the 10 px gap + c 60 = 170,
        // with grows and its gap left out.
        QCOMPARE(c->x(), 440);
        QCOMPARE(flow->sizeHint().width(), 170);
    }

    // Showing or raising the bottom widget, or adding a child later, never changes the order.
    void stackKeepsItsOrder()
    {
        // content covers the whole window and is created before the stack, so it stands for
        // widgets the stack must stay above.
        QWidget window;
        window.resize(300, 300);
        auto *content = new QWidget(&window);
        content->setGeometry(window.rect());
        // All three boxes cover the same 200 px square from the origin, so the widget hit at the
        // centre is the topmost shown one.
        QWidget *bottom = fixedBox(&window, 200, 200);
        QWidget *middle = fixedBox(&window, 200, 200);
        QWidget *top = fixedBox(&window, 200, 200);
        auto *stack = new FloatingStack(&window);
        stack->add(bottom);
        stack->add(middle);
        stack->add(top);
        window.show();
        const QPoint centre(100, 100);
        QCOMPARE(window.childAt(centre), top);
        top->hide();
        QCOMPARE(window.childAt(centre), middle);
        // Hiding, showing and raising the bottom box must not bring it above middle.
        bottom->hide();
        bottom->show();
        bottom->raise();
        QCOMPARE(window.childAt(centre), middle);
        auto *later = new QWidget(&window);
        later->setGeometry(window.rect());
        later->show();
        QCOMPARE(window.childAt(centre), middle);
        top->show();
        QCOMPARE(window.childAt(centre), top);
        // later covers the whole window but is only hit outside the boxes' square, at (250, 250);
        // at the centre the stack stays above it.
        QCOMPARE(window.childAt(QPoint(250, 250)), later);
    }

    void elidedLabelGivesWayWithAnEllipsis()
    {
        QWidget window;
        auto *label = new ElidedLabel(&window);
        label->setText(QStringLiteral("station-12-north\nquadrat.jpg"));
        // A line break in the text is turned into a blank, so the label keeps to one line.
        QCOMPARE(label->text(), QStringLiteral("station-12-north quadrat.jpg"));
        label->resize(label->sizeHint());
        QCOMPARE(label->shownText(), label->text());
        // Half the width needed forces elision: the shown text ends in an ellipsis and its pixel
        // width fits the label.
        label->resize(label->sizeHint().width() / 2, label->sizeHint().height());
        QVERIFY(label->shownText().endsWith(QChar(0x2026)));
        QVERIFY(label->fontMetrics().horizontalAdvance(label->shownText()) <= label->width());
        // At its least it still shows the first letters.
        label->resize(label->minimumSizeHint());
        QCOMPARE(label->shownText(), QStringLiteral("sta") + QChar(0x2026));
    }
};

DUVUVED_TEST(FloatingLayoutTest)
#include "tst_FloatingLayout.moc"
