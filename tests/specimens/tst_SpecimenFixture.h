/*
 * Shared helpers for specimen tests. StoreFixture builds the language, species and specimen
 * providers in member order, each from the one before, over French messages. Other helpers look up
 * the French built-in catalog, build fauna and flora specimens with square outlines, drive a
 * complete scale calibration, and pull one field out of each specimen for comparisons. A QTest
 * printer lets QCOMPARE show failing Specimen values.
 */
#pragma once

#include "base/LanguageProvider.h"
#include "base/Messages.h"
#include "species/BuiltInSpeciesCatalog.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"
#include "specimens/geometry/ShapeBuilders.h"

#include <QList>
#include <QPointF>
#include <QStringList>
#include <QTest>

#include <optional>

#include "CompareByText.h"

namespace QTest {

template <> inline char *toString(const duvuved::Specimen &s)
{
    // QTest frees the returned string, so qstrdup hands it a heap copy of the UTF-8 text.
    return qstrdup((QStringLiteral("Specimen{%1, #%2, %3, %4}")
                        .arg(s.id)
                        .arg(s.roiIndex)
                        .arg(s.speciesName, s.group))
                       .toUtf8());
}

} // namespace QTest

namespace duvuved::test {

// A store over a French-speaking catalog with empty registries, as at start-up.
struct StoreFixture
{
    Messages messages;
    // The comma expression loads the French messages before LanguageProvider is built from them.
    // Members start in declaration order, so messages must stay declared first.
    LanguageProvider language{(messages.load(QStringLiteral("fr")), messages)};
    SpeciesProvider species{language};
    SpecimenProvider store{species};

    void switchLanguage(const QString &code)
    {
        language.changeLanguage(code);
        // QTRY_COMPARE processes events until the locale matches or its timeout ends, for a change
        // that completes later.
        QTRY_COMPARE(language.currentLocale(), code);
    }
};

// The first built-in group of a type, and a built-in species of it.
inline SpeciesGroup builtInGroup(const QString &type)
{
    // The first matching group in catalog order wins.
    for (const SpeciesGroup &group : BuiltInSpeciesCatalog::french().groups)
        if (group.type == type)
            return group;
    // When no group has the type, the result is a default SpeciesGroup.
    return {};
}

inline Species builtInSpeciesOf(const SpeciesGroup &group, int index = 0)
{
    int seen = 0;
    for (const Species &species : BuiltInSpeciesCatalog::french().species)
        if (species.groupId == group.id && seen++ == index)
            return species;
    return {};
}

inline Specimen faunaSpecimen(QPointF at = {10, 20},
                              const QString &speciesName = QStringLiteral("Sp"),
                              const QString &speciesId = {})
{
    Specimen specimen;
    specimen.type = SpecimenType::Fauna;
    specimen.speciesName = speciesName;
    specimen.speciesId = speciesId;
    specimen.group = QStringLiteral("G");
    specimen.groupId = QStringLiteral("g");
    specimen.groupColor = QStringLiteral("#123456");
    // A fauna specimen is one point, held as a one-element point list.
    specimen.coordinates = QList<QPointF>{at};
    specimen.abundance = 1;
    return specimen;
}

inline Specimen floraSpecimen(const ShapeCoordinates &shape, std::optional<double> area = {})
{
    Specimen specimen;
    specimen.type = SpecimenType::Flora;
    specimen.speciesName = QStringLiteral("Alga");
    specimen.group = QStringLiteral("F");
    specimen.groupId = QStringLiteral("f");
    specimen.groupColor = QStringLiteral("#00ff00");
    specimen.coordinates = shape;
    // An empty area means none is given, so the store decides whether to measure it.
    specimen.area = area;
    return specimen;
}

// A square outline of the given side, its corner at (x, y).
inline ShapeCoordinates squareShape(double side, double x = 0, double y = 0)
{
    // With side 10 at the origin the corners are (0,0), (10,0), (10,10) and (0,10), in that order.
    return createPathShape({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}},
                           ShapeType::Polygon);
}

// Draws and completes a horizontal reference line of `pixels` canvas units.
inline void calibrate(SpecimenProvider &store, double pixels, double referenceLength = 31.62)
{
    // Starting from the current calibration changes only the reference length and keeps the other
    // settings.
    ScaleCalibration calibration = store.scaleCalibration();
    calibration.referenceLength = referenceLength;
    store.setScaleCalibration(calibration);
    // Clearing first makes the two points below the whole line.
    store.clearScaleLine();
    store.addScalePoint({0, 0});
    // The line runs from (0,0) to (pixels,0), so its pixel length is pixels. For example,
    // calibrate(s, 100, 10) gives 10 px per reference unit.
    store.addScalePoint({pixels, 0});
    store.completeScaleCalibration();
}

inline QList<int> numbersOf(const QList<Specimen> &specimens)
{
    QList<int> numbers;
    for (const Specimen &specimen : specimens)
        numbers.append(specimen.roiIndex);
    return numbers;
}

inline QStringList namesOf(const QList<Specimen> &specimens)
{
    QStringList names;
    for (const Specimen &specimen : specimens)
        names.append(specimen.speciesName);
    return names;
}

inline QList<std::optional<double>> areasOf(const QList<Specimen> &specimens)
{
    QList<std::optional<double>> areas;
    for (const Specimen &specimen : specimens)
        areas.append(specimen.area);
    return areas;
}

} // namespace duvuved::test
