#include "TestRegistry.h"

#include "E2eSession.h"

#include "app/toolbar/MainToolbar.h"
#include "app/toolbar/ToolbarModeGroup.h"
#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

#include <QFrame>
#include <QTemporaryDir>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// Where the canvas lies in the window.
QRect canvasRect(E2eSession &session)
{
    AnalysisCanvas &canvas = session.canvas();
    return QRect(canvas.mapTo(&session.main(), QPoint(0, 0)), canvas.size());
}

} // namespace

// The photo never moves under the pointer while the user works on it: the first marked
// animal, the first outline or the Fill button turning up in the toolbar leave the canvas
// where it was, at the window sizes of a small laptop, a common screen and a large one.
class CanvasStaysPutTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_photo;

private slots:
    void initTestCase()
    {
        m_photo = m_dir.filePath(QStringLiteral("station-7-quadrat-south.png"));
        QVERIFY(patternPhoto(1200, 800).save(m_photo));
    }
    void init() { QSettings().clear(); }
    void cleanup() { QSettings().clear(); }

    void whileTheUserWorks_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("language");
        for (const char *language : {"en", "fr"}) {
            QTest::addRow("800, %s", language) << 800 << 600 << QString::fromLatin1(language);
            QTest::addRow("1024, %s", language) << 1024 << 768 << QString::fromLatin1(language);
            QTest::addRow("1600, %s", language) << 1600 << 1000 << QString::fromLatin1(language);
        }
    }

    void whileTheUserWorks()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, language);
        E2eSession session(language);
        QVERIFY(session.isRunning());
        session.window().resize(width, height);
        QTRY_COMPARE(session.main().width(), width);
        // Below a width the side panel folds away, sliding: the canvas settles once it has.
        const WorkflowSidePanel *panel = session.main().sidePanel();
        QTRY_COMPARE(panel->width(), panel->isCollapsed() ? WorkflowSidePanel::collapsedWidth
                                                          : WorkflowSidePanel::expandedWidth);
        QVERIFY(session.loadPhoto(m_photo));
        ToolbarModeGroup *modes = session.main().toolbar()->modeGroup();
        SpecimenProvider &store = session.state().specimens();
        SpeciesProvider &species = session.state().species();

        // Fauna: the first marked animal brings its chip.
        QTest::mouseClick(modes->button(AnalysisMode::Fauna), Qt::LeftButton);
        const SpeciesGroup fauna = species.getFaunaGroups().first();
        store.setSelectedGroupId(fauna.id);
        store.setSelectedSpeciesId(species.getSpeciesByGroupId(*fauna.id).first().id);
        settle();
        QRect before = canvasRect(session);
        session.click({300, 200});
        QCOMPARE(store.specimenCount(SpecimenType::Fauna), 1);
        settle();
        QCOMPARE(canvasRect(session), before);
        session.click({500, 300});
        QCOMPARE(store.specimenCount(SpecimenType::Fauna), 2);
        settle();
        QCOMPARE(canvasRect(session), before);

        // Flora: the first outline brings its chip.
        QTest::mouseClick(modes->button(AnalysisMode::Flora), Qt::LeftButton);
        settle();
        before = canvasRect(session);
        Specimen outline;
        outline.type = SpecimenType::Flora;
        outline.speciesName = QStringLiteral("Ulva");
        outline.group = QStringLiteral("Green algae");
        outline.groupId = QStringLiteral("g");
        outline.groupColor = QStringLiteral("#2e7d32");
        outline.coordinates = ShapeCoordinates{};
        store.addSpecimen(outline);
        settle();
        QCOMPARE(canvasRect(session), before);

        // Categories: choosing a category brings the Fill button.
        QTest::mouseClick(modes->button(AnalysisMode::Categories), Qt::LeftButton);
        settle();
        before = canvasRect(session);
        session.state().categories().setCategory(simpleCategorySet().at(0));
        settle();
        QCOMPARE(canvasRect(session), before);
    }
};

DUVUVED_TEST(CanvasStaysPutTest)
#include "tst_CanvasStaysPut.moc"
