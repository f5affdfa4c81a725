/*
 * Lists the members of a read analysis file whose texts pass their bounds. Each member is checked
 * in turn with the name and text checks of base/TextBounds.h, and the file key of each failing
 * member is collected. Small helpers fold a group of texts, or a whole optional list, into one
 * verdict, so a member is named once however many of its entries fail. An absent optional member
 * counts as fitting.
 */
#include "AnalysisFileTextBounds.h"

#include "base/TextBounds.h"
#include "species/RecordBounds.h"

#include <algorithm>
#include <initializer_list>

namespace duvuved {

namespace {

// True when every pointed-to text fits the name bound, and true for an empty list. The pointers
// refer to fields of the caller's object, so the list must not outlive that object.
bool allFitName(std::initializer_list<const QString *> texts)
{
    return std::all_of(texts.begin(), texts.end(),
                       [](const QString *text) { return fitsName(*text); });
}

bool absentOrFitsName(const std::optional<QString> &text)
{
    return !text || fitsName(*text);
}

// A null shape() means the coordinates are a point list, so only flora shapes add their shape type
// to the check.
bool specimenFits(const Specimen &specimen)
{
    const ShapeCoordinates *shape = specimen.shape();
    return allFitName({&specimen.id, &specimen.speciesName, &specimen.speciesId, &specimen.group,
                       &specimen.groupId, &specimen.groupColor, &specimen.createdAt}) &&
           (!shape || fitsName(shape->shapeType));
}

// An absent list fits, and so does an empty one. A present list fits only when each entry passes,
// and all_of stops at the first entry that fails.
template <typename List, typename Fits> bool allFit(const std::optional<List> &list, Fits fits)
{
    return !list || std::all_of(list->cbegin(), list->cend(), fits);
}

} // namespace

QStringList membersWithOverlongTexts(const AnalysisFileRecord &record)
{
    const AnalysisData &data = record.data;
    QStringList members;
    // Each failing check adds its key once, in the order of the calls below, which is the order
    // the result comes in.
    const auto check = [&members](bool fits, const char *key) {
        if (!fits)
            members.append(QString::fromLatin1(key));
    };
    check(absentOrFitsName(record.schemaVersion), "schemaVersion");
    check(absentOrFitsName(record.createdAt), "createdAt");
    check(absentOrFitsName(record.lastModifiedAt), "lastModifiedAt");
    // The photo's file name and the analysis name are held to the longer text bound, not the name
    // bound.
    check(!record.imageFilename || fitsText(*record.imageFilename), "imageFilename");
    check(fitsText(data.name), "name");
    check(fitsName(data.station), "station");
    check(!data.categories || std::all_of(data.categories->cbegin(), data.categories->cend(),
                                          [](const QString &id) { return fitsName(id); }),
          "categories");
    check(allFit(data.categoryDefinitions,
                 [](const Category &category) {
                     return allFitName({&category.id, &category.name, &category.color});
                 }),
          "categoryDefinitions");
    check(allFit(data.specimens, specimenFits), "specimens");
    check(allFit(data.customSpeciesGroups,
                 [](const SpeciesGroup &group) { return fitsTextBounds(group); }),
          "customSpeciesGroups");
    check(
        allFit(data.customSpecies, [](const Species &species) { return fitsTextBounds(species); }),
        "customSpecies");
    check(allFit(data.deletedSpeciesEntries,
                 [](const DeletedEntry &entry) { return fitsTextBounds(entry); }),
          "deletedSpeciesEntries");
    return members;
}

} // namespace duvuved
