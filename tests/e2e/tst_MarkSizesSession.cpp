#include "TestRegistry.h"

#include "ColorNear.h"

#include "E2eSession.h"
#include "ScreenView.h"

#include "app/sections/GridSettingsSection.h"
#include "app/sections/SelectionAreaSection.h"
#include "app/sections/SpeciesSection.h"
#include "app/toolbar/MainToolbar.h"
#include "app/toolbar/ToolbarModeGroup.h"
#include "specimens/SpecimenProvider.h"

#include <QLineEdit>
#include <QTemporaryDir>

using namespace duvuved;
using namespace duvuved::test;

namespace {

const QColor kPhoto(128, 128, 128);

// What the marks over the photo measure in widget pixels.
struct Marks
{
    int cellNumber = 0; // the first cell's number, from top to bottom
    int disc = 0;       // a fauna marker, across
    int label = 0;      // the hovered marker's label, from top to bottom
};

// Opens the grey photo with the window at `size`, side panel open: a grid of 4 × 4 over most
// of it, then one animal marked and hovered.
Marks marksAt(QSize size, const QString &photo)
{
    Marks marks;
    E2eSession session;
    if (!session.isRunning())
        return marks;
    session.window().resize(size);
    QTest::qWait(50);
    if (!session.loadPhoto(photo))
        return marks;
    const QSizeF surface(session.canvas().pixelSize());
    const QPointF from(surface.width() * 0.1, surface.height() * 0.1);
    // The quadrat, locked, with a grid of 4 × 4 typed into the fields.
    session.drag(from, {surface.width() * 0.9, surface.height() * 0.9});
    QTest::mouseClick(session.find<SelectionAreaSection>()->lockButton(), Qt::LeftButton);
    auto *grid = session.find<GridSettingsSection>();
    for (TextField *field : {grid->rowsField(), grid->columnsField()}) {
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), QStringLiteral("4"));
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    }
    QTest::mouseClick(grid->confirmButton(), Qt::LeftButton);
    if (session.step() != WorkflowStep::GridConfigured)
        return marks;
    const auto yellow = [](const QColor &c) {
        return c.red() > 180 && c.green() > 180 && c.blue() < 120;
    };
    const SelectionArea area = *session.state().selection().selection();
    const QPoint corner = session.toWidget({area.x, area.y});
    // Inside the first cell, clear of its lines.
    const QPoint farCorner = session.toWidget({area.x + area.width / 4, area.y + area.height / 4});
    marks.cellNumber = inkBox(session.canvas().grab().toImage(),
                              QRect(corner + QPoint(3, 3), farCorner - QPoint(3, 3)), yellow)
                           .height();

    QTest::mouseClick(session.main().toolbar()->modeGroup()->button(AnalysisMode::Fauna),
                      Qt::LeftButton);
    auto *chooser = session.find<SpeciesSection>(QStringLiteral("faunaSpeciesSection"));
    if (!chooser || !chooseFromDropDown(chooser->groupField(), QStringLiteral("Mollusks")) ||
        !chooseFromDropDown(chooser->speciesField(), QStringLiteral("Venus verrucosa")))
        return marks;
    const QPointF animal(surface.width() * 0.4, surface.height() * 0.6);
    session.click(animal);
    if (session.state().specimens().specimens().size() != 1)
        return marks;
    const QPoint centre = session.toWidget(animal);
    // The disc's ink around its centre, clear of the grid's lines and numbers: the number on
    // it may blend into a grey of the photo's.
    marks.disc = inkBox(session.canvas().grab().toImage(),
                        QRect(centre - QPoint(14, 14), centre + QPoint(14, 14)),
                        [](const QColor &c) { return !near(c, kPhoto, 30); })
                     .width();
    QTest::mouseMove(&session.canvas(), centre);
    const QRect label = inkBox(session.canvas().grab().toImage(),
                               QRect(centre + QPoint(11, -60), centre + QPoint(400, -2)),
                               [](const QColor &c) { return c.lightness() < 60; });
    marks.label = label.height();
    return marks;
}

} // namespace

// The same photo opened with the window at 800 × 600 and at 1600 × 1000, side panel open: its
// cell numbers, markers and labels read the same size in widget pixels.
class MarkSizesSessionTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { QSettings().clear(); }
    void cleanup() { QSettings().clear(); }

    void marksReadTheSameAtEveryWindowSize()
    {
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("grey.png"));
        QImage image(3000, 2000, QImage::Format_RGB32);
        image.fill(kPhoto);
        QVERIFY(image.save(photo));
        const Marks small = marksAt({800, 600}, photo);
        const Marks large = marksAt({1600, 1000}, photo);
        const QString both = QStringLiteral("number %1/%2, disc %3/%4, label %5/%6")
                                 .arg(small.cellNumber)
                                 .arg(large.cellNumber)
                                 .arg(small.disc)
                                 .arg(large.disc)
                                 .arg(small.label)
                                 .arg(large.label);
        QVERIFY2(small.cellNumber > 4 && sameOnScreen(small.cellNumber, large.cellNumber),
                 qPrintable(both));
        // A disc of radius 8 with an outline 2 wide.
        QVERIFY2(sameOnScreen(small.disc, 18) && sameOnScreen(large.disc, 18), qPrintable(both));
        QVERIFY2(small.label > 6 && sameOnScreen(small.label, large.label), qPrintable(both));
    }
};

DUVUVED_TEST(MarkSizesSessionTest)
#include "tst_MarkSizesSession.moc"
