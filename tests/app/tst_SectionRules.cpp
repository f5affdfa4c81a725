/*
 * Checks the pure section rules that decide, from the workflow step, the analysis mode and the
 * counts of work done, which sections exist, which show, which open by default and which count as
 * complete. Most checks are data-driven: each _data slot fills a table of rows, and the matching
 * slot fetches one row at a time and compares against it. Sets of keys are turned into sorted name
 * lists before comparing, so equal sets always match and a mismatch prints readable section names.
 * Summary is left out of the table-driven visibility check and has its own slot, because its rule
 * takes an extra count.
 */
#include "TestRegistry.h"

#include "app/SectionRules.h"

#include <QTest>

using namespace duvuved;

namespace {

using S = WorkflowStep;
using M = AnalysisMode;
using K = SectionKey;

// Wraps a braced list so table rows can pass a set inline; keys({}) gives the empty set used where
// no section should be expanded.
QSet<K> keys(std::initializer_list<K> list)
{
    return QSet<K>(list);
}

// Every key the visibility table asks about. Summary is not here, so visibility() never checks it,
// and summaryVisibility() covers it with the extra count its rule needs.
const K kAllKeys[] = {K::Image,   K::Selection, K::Grid, K::Categories,
                      K::Species, K::Specimens, K::Scale};

// Sorted text forms, so a failing comparison names the sections.
QStringList names(const QSet<K> &set)
{
    QStringList out;
    // QSet iterates in no fixed order, so the list is sorted below before it is compared.
    for (K key : set)
        out << toString(key);
    out.sort();
    return out;
}

// Keeps the list's own order, because sectionOrder() checks that order itself.
QStringList names(const QList<K> &list)
{
    QStringList out;
    for (K key : list)
        out << toString(key);
    return out;
}

} // namespace

class SectionRulesTest : public QObject
{
    Q_OBJECT
private slots:
    // Round-trips each lowercase name through the parser and back to text. The capitalised "Image"
    // must fail, so parsing is case-sensitive.
    void keyTexts()
    {
        const QStringList names{"image",   "selection", "grid", "categories",
                                "species", "specimens", "scale"};
        for (const QString &name : names) {
            const std::optional<K> key = sectionKeyFromString(name);
            QVERIFY2(key.has_value(), qPrintable(name));
            QCOMPARE(toString(*key), name);
        }
        QVERIFY(!sectionKeyFromString(u"Image").has_value());
    }

    // Each mode lists its sections in display order and ends with summary, although Summary is
    // absent from kAllKeys. Flora puts scale before species, Fauna has no scale, and only
    // Categories has selection, grid and categories.
    void sectionOrder()
    {
        QCOMPARE(names(sectionsForMode(M::Categories)),
                 QStringList({"image", "selection", "grid", "categories", "summary"}));
        QCOMPARE(names(sectionsForMode(M::Fauna)),
                 QStringList({"image", "species", "specimens", "summary"}));
        QCOMPARE(names(sectionsForMode(M::Flora)),
                 QStringList({"image", "scale", "species", "specimens", "summary"}));
    }

    // The sections shown, for each mode and step of the mode, by the specimens present.
    void visibility_data()
    {
        QTest::addColumn<M>("mode");
        QTest::addColumn<S>("step");
        QTest::addColumn<int>("fauna");
        QTest::addColumn<int>("flora");
        QTest::addColumn<QSet<K>>("visible");
        // Columns read mode, step, fauna count, flora count and the expected visible set. Within
        // each mode the set grows step by step, and image is in every row.
        QTest::newRow("cat initial") << M::Categories << S::Initial << 0 << 0 << keys({K::Image});
        QTest::newRow("cat image")
            << M::Categories << S::ImageLoaded << 0 << 0 << keys({K::Image, K::Selection});
        QTest::newRow("cat selected")
            << M::Categories << S::AreaSelected << 0 << 0 << keys({K::Image, K::Selection});
        QTest::newRow("cat locked")
            << M::Categories << S::AreaLocked << 0 << 0 << keys({K::Image, K::Selection, K::Grid});
        QTest::newRow("cat grid") << M::Categories << S::GridConfigured << 0 << 0
                                  << keys({K::Image, K::Selection, K::Grid, K::Categories});
        QTest::newRow("cat complete with specimens")
            << M::Categories << S::AnalysisComplete << 4 << 4
            << keys({K::Image, K::Selection, K::Grid, K::Categories});
        QTest::newRow("fauna initial") << M::Fauna << S::Initial << 0 << 0 << keys({K::Image});
        QTest::newRow("fauna image")
            << M::Fauna << S::ImageLoaded << 0 << 0 << keys({K::Image, K::Species});
        // Only the current mode's count brings Specimens forward early: a fauna count of 2 shows
        // it in Fauna mode at ImageLoaded, while a flora count of 2 does not.
        QTest::newRow("fauna image, earlier fauna work")
            << M::Fauna << S::ImageLoaded << 2 << 0 << keys({K::Image, K::Species, K::Specimens});
        QTest::newRow("fauna image, flora work only")
            << M::Fauna << S::ImageLoaded << 0 << 2 << keys({K::Image, K::Species});
        QTest::newRow("fauna species") << M::Fauna << S::SpeciesSelected << 0 << 0
                                       << keys({K::Image, K::Species, K::Specimens});
        // From SpeciesSelected on, Specimens shows on the step alone, here with a fauna count of
        // 0.
        QTest::newRow("fauna complete") << M::Fauna << S::AnalysisComplete << 0 << 1
                                        << keys({K::Image, K::Species, K::Specimens});
        QTest::newRow("flora initial") << M::Flora << S::Initial << 0 << 0 << keys({K::Image});
        QTest::newRow("flora image")
            << M::Flora << S::ImageLoaded << 0 << 0 << keys({K::Image, K::Scale});
        QTest::newRow("flora image, earlier flora work")
            << M::Flora << S::ImageLoaded << 0 << 3 << keys({K::Image, K::Scale, K::Specimens});
        QTest::newRow("flora image, fauna work only")
            << M::Flora << S::ImageLoaded << 3 << 0 << keys({K::Image, K::Scale});
        QTest::newRow("flora scale")
            << M::Flora << S::ScaleCalibrated << 0 << 0 << keys({K::Image, K::Scale, K::Species});
        QTest::newRow("flora species") << M::Flora << S::FloraSpeciesSelected << 0 << 0
                                       << keys({K::Image, K::Scale, K::Species, K::Specimens});
        QTest::newRow("flora complete") << M::Flora << S::AnalysisComplete << 1 << 0
                                        << keys({K::Image, K::Scale, K::Species, K::Specimens});
        // A step foreign to the mode (just after a mode switch) shows only what always shows.
        QTest::newRow("flora at grid step")
            << M::Flora << S::GridConfigured << 0 << 0 << keys({K::Image, K::Scale});
        QTest::newRow("cat at species step")
            << M::Categories << S::SpeciesSelected << 0 << 0 << keys({K::Image, K::Selection});
    }
    // Asks about every key in kAllKeys and collects those reported visible, so an unexpected extra
    // section fails as surely as a missing one.
    void visibility()
    {
        QFETCH(M, mode);
        QFETCH(S, step);
        QFETCH(int, fauna);
        QFETCH(int, flora);
        QFETCH(QSet<K>, visible);
        QSet<K> shown;
        for (K key : kAllKeys) {
            if (isSectionVisible(key, step, mode, fauna, flora))
                shown.insert(key);
        }
        QCOMPARE(names(shown), names(visible));
    }

    // Each row expects at most one expanded section, the one for the current step. AreaSelected
    // and a step foreign to the mode expand none.
    void defaultExpansion_data()
    {
        QTest::addColumn<M>("mode");
        QTest::addColumn<S>("step");
        QTest::addColumn<QSet<K>>("expanded");
        QTest::newRow("cat initial") << M::Categories << S::Initial << keys({K::Image});
        QTest::newRow("cat image") << M::Categories << S::ImageLoaded << keys({K::Selection});
        QTest::newRow("cat selected") << M::Categories << S::AreaSelected << keys({});
        QTest::newRow("cat locked") << M::Categories << S::AreaLocked << keys({K::Grid});
        QTest::newRow("cat grid") << M::Categories << S::GridConfigured << keys({K::Categories});
        QTest::newRow("cat complete")
            << M::Categories << S::AnalysisComplete << keys({K::Categories});
        QTest::newRow("fauna initial") << M::Fauna << S::Initial << keys({K::Image});
        QTest::newRow("fauna image") << M::Fauna << S::ImageLoaded << keys({K::Species});
        QTest::newRow("fauna species") << M::Fauna << S::SpeciesSelected << keys({K::Specimens});
        QTest::newRow("fauna complete") << M::Fauna << S::AnalysisComplete << keys({K::Specimens});
        QTest::newRow("flora initial") << M::Flora << S::Initial << keys({K::Image});
        QTest::newRow("flora image") << M::Flora << S::ImageLoaded << keys({K::Scale});
        QTest::newRow("flora scale") << M::Flora << S::ScaleCalibrated << keys({K::Species});
        QTest::newRow("flora species")
            << M::Flora << S::FloraSpeciesSelected << keys({K::Specimens});
        QTest::newRow("flora complete") << M::Flora << S::AnalysisComplete << keys({K::Specimens});
        QTest::newRow("fauna at grid step") << M::Fauna << S::GridConfigured << keys({});
    }
    void defaultExpansion()
    {
        QFETCH(M, mode);
        QFETCH(S, step);
        QFETCH(QSet<K>, expanded);
        // The function returns a set, so it is compared as sorted names, like the visibility sets.
        QCOMPARE(names(getDefaultExpandedSections(step, mode)), names(expanded));
    }

    // The summary shows once the mode's own work has something to add up, whatever the step.
    void summaryVisibility()
    {
        // In Categories mode the sixth count decides. Fauna and flora counts of 3 with a sixth of
        // 0 hide the summary, while a sixth of 1 shows it even at GridConfigured.
        QVERIFY(!isSectionVisible(K::Summary, S::GridConfigured, M::Categories, 3, 3, 0));
        QVERIFY(isSectionVisible(K::Summary, S::GridConfigured, M::Categories, 0, 0, 1));
        // In Fauna mode only the fauna count matters: flora 2 and sixth 5 leave the summary
        // hidden, while fauna 1 shows it as early as ImageLoaded. Flora mirrors this in the last
        // two checks.
        QVERIFY(!isSectionVisible(K::Summary, S::SpeciesSelected, M::Fauna, 0, 2, 5));
        QVERIFY(isSectionVisible(K::Summary, S::ImageLoaded, M::Fauna, 1, 0, 0));
        QVERIFY(!isSectionVisible(K::Summary, S::FloraSpeciesSelected, M::Flora, 2, 0, 5));
        QVERIFY(isSectionVisible(K::Summary, S::ImageLoaded, M::Flora, 0, 1, 0));
    }

    // Earlier fauna work at IMAGE_LOADED: the list is reachable but the species choice leads.
    void faunaWorkBeforeSpecies()
    {
        QVERIFY(isSectionVisible(K::Specimens, S::ImageLoaded, M::Fauna, 5, 0));
        QVERIFY(!getDefaultExpandedSections(S::ImageLoaded, M::Fauna).contains(K::Specimens));
    }

    void completion_data()
    {
        QTest::addColumn<K>("key");
        QTest::addColumn<M>("mode");
        QTest::addColumn<S>("step");
        QTest::addColumn<int>("cells");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("completed");
        // Columns read key, mode, step, cell count, whether an area is selected, whether it is
        // locked, and the expected completion.
        QTest::newRow("image at start")
            << K::Image << M::Categories << S::Initial << 0 << false << false << false;
        QTest::newRow("image loaded")
            << K::Image << M::Flora << S::ImageLoaded << 0 << false << false << true;
        // Selection completes here only with both a selection and a lock in Categories mode.
        // Either flag alone, or Fauna mode with both set, leaves it incomplete.
        QTest::newRow("selection locked")
            << K::Selection << M::Categories << S::AreaLocked << 0 << true << true << true;
        QTest::newRow("selection unlocked")
            << K::Selection << M::Categories << S::ImageLoaded << 0 << true << false << false;
        QTest::newRow("lock without selection")
            << K::Selection << M::Categories << S::ImageLoaded << 0 << false << true << false;
        QTest::newRow("selection in fauna")
            << K::Selection << M::Fauna << S::ImageLoaded << 0 << true << true << false;
        // Grid is complete from GridConfigured onward, not at AreaLocked, and only in Categories
        // mode.
        QTest::newRow("grid at locked")
            << K::Grid << M::Categories << S::AreaLocked << 0 << true << true << false;
        QTest::newRow("grid confirmed")
            << K::Grid << M::Categories << S::GridConfigured << 0 << true << true << true;
        QTest::newRow("grid complete")
            << K::Grid << M::Categories << S::AnalysisComplete << 0 << true << true << true;
        QTest::newRow("grid in fauna complete")
            << K::Grid << M::Fauna << S::AnalysisComplete << 0 << true << true << false;
        // Categories needs at least one cell: 0 gives false and 1 gives true, while 9 cells in
        // Flora mode still give false.
        QTest::newRow("categories none")
            << K::Categories << M::Categories << S::GridConfigured << 0 << true << true << false;
        QTest::newRow("categories one")
            << K::Categories << M::Categories << S::GridConfigured << 1 << true << true << true;
        QTest::newRow("categories in flora")
            << K::Categories << M::Flora << S::AnalysisComplete << 9 << true << true << false;
        // Specimens stays false even with 9 cells at AnalysisComplete; getSectionCompletion is
        // never expected to mark it complete.
        QTest::newRow("specimens never marked here")
            << K::Specimens << M::Fauna << S::AnalysisComplete << 9 << true << true << false;
    }
    void completion()
    {
        QFETCH(K, key);
        QFETCH(M, mode);
        QFETCH(S, step);
        QFETCH(int, cells);
        QFETCH(bool, selection);
        QFETCH(bool, locked);
        QFETCH(bool, completed);
        QCOMPARE(getSectionCompletion(key, step, mode, cells, selection, locked), completed);
    }
};

DUVUVED_TEST(SectionRulesTest)
#include "tst_SectionRules.moc"
