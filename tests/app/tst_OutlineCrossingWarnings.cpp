/*
 * Checks how flora outlines that cross themselves are flagged: as a warning on their chip in the
 * specimens list, and as one warning toast raised by CrossingNotice. The specimens are replaced
 * all at once through setSpecimens, and both widgets follow that change. Every outline is a
 * polygon path of the same species, so all of them fall into one list entry. The square visits its
 * corners in order. The bow tie swaps two of them, so its edges from (0,0) to (40,40) and from
 * (40,0) to (0,40) cross at (20,20).
 */
#include "TestRegistry.h"

#include "app/CrossingNotice.h"
#include "app/sections/SpecimenChipRow.h"
#include "app/sections/SpecimenEntry.h"
#include "app/sections/SpecimensSection.h"
#include "base/LanguageProvider.h"
#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"
#include "specimens/geometry/ShapePath.h"

#include <QTest>

using namespace duvuved;

namespace {

struct CrossingFixture
{
    Messages messages;
    LanguageProvider language{(messages.load(QStringLiteral("en")), messages)};
    SpeciesProvider species{language};
    SpecimenProvider specimens{species};
    ToastProvider toasts;
};

// The area is fixed at 1 and not taken from the path.
Specimen outline(const QString &id, const QList<QPointF> &vertices)
{
    Specimen specimen;
    specimen.id = id;
    specimen.type = SpecimenType::Flora;
    specimen.speciesId = QStringLiteral("ulva");
    specimen.speciesName = QStringLiteral("Ulva");
    specimen.groupId = QStringLiteral("green");
    specimen.group = QStringLiteral("Green algae");
    specimen.groupColor = QStringLiteral("#4caf50");
    ShapeCoordinates shape;
    shape.shapeType = QStringLiteral("polygon");
    shape.path = pointsToPath(vertices);
    specimen.coordinates = shape;
    specimen.area = 1;
    return specimen;
}

const QList<QPointF> kSquare{{0, 0}, {40, 0}, {40, 40}, {0, 40}};
const QList<QPointF> kBowTie{{0, 0}, {40, 40}, {40, 0}, {0, 40}};

} // namespace

// Outlines that cross themselves: a warning on their chips and once when one is made.
class OutlineCrossingWarningsTest : public QObject
{
    Q_OBJECT
private slots:
    void chipsOfCrossingOutlinesCarryAWarning()
    {
        CrossingFixture f;
        // The list is built before the specimens are set, so the entries it shows come from it
        // following the store.
        SpecimensSection list(SpecimenType::Flora, f.messages, f.species, f.specimens);
        f.specimens.setSpecimens(
            {outline(QStringLiteral("a"), kSquare), outline(QStringLiteral("b"), kBowTie)});
        QCOMPARE(list.entries().size(), 1);
        const QList<SpecimenChipRow::Item> &chips = list.entries()[0]->chipRow()->items();
        QCOMPARE(chips.size(), 2);
        // The chips follow the order of the specimens: the square "a" has no warning, and the bow
        // tie "b" has one.
        QVERIFY(chips[0].warning.isEmpty());
        QVERIFY(chips[1].warning.contains(QStringLiteral("crosses itself")));
        // The outline redrawn without the crossing loses its warning.
        f.specimens.setSpecimens(
            {outline(QStringLiteral("a"), kSquare), outline(QStringLiteral("b"), kSquare)});
        // Replacing "b" with a square under the same id clears its warning.
        QVERIFY(list.entries()[0]->chipRow()->items()[1].warning.isEmpty());
    }

    // The toast appears only when one crossing outline is added on its own. It does not appear
    // when a known id returns or when several arrive together.
    void warnsOnceWhenACrossingOutlineIsMade()
    {
        CrossingFixture f;
        CrossingNotice notice(f.messages, f.specimens, f.toasts);
        f.specimens.setSpecimens({outline(QStringLiteral("a"), kSquare)});
        // A square alone raises no toast.
        QVERIFY(!f.toasts.isOpen());
        f.specimens.setSpecimens(
            {outline(QStringLiteral("a"), kSquare), outline(QStringLiteral("b"), kBowTie)});
        QVERIFY(f.toasts.isOpen());
        QVERIFY(f.toasts.severity() == Severity::Warning);
        // Closing the toast lets each later check see whether a new toast opened.
        f.toasts.close();
        // Removed and brought back (an undo): said already.
        f.specimens.setSpecimens({outline(QStringLiteral("a"), kSquare)});
        f.specimens.setSpecimens(
            {outline(QStringLiteral("a"), kSquare), outline(QStringLiteral("b"), kBowTie)});
        QVERIFY(!f.toasts.isOpen());
        // Several arriving together (a loaded analysis) are not announced one by one.
        f.specimens.setSpecimens(
            {outline(QStringLiteral("c"), kBowTie), outline(QStringLiteral("d"), kBowTie)});
        QVERIFY(!f.toasts.isOpen());
    }
};

DUVUVED_TEST(OutlineCrossingWarningsTest)
#include "tst_OutlineCrossingWarnings.moc"
