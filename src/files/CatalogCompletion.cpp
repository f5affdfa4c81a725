/*
 * Finds the species groups and species that specimens refer to but the catalog lacks, and appends
 * them to the catalog's custom lists. missingFrom walks the specimens once and notes a rebuilt
 * group per group id and a rebuilt species per key in a NoteList. Each key therefore appears once,
 * in first-seen order, carrying the last specimen's data. Only the entries the catalog does not
 * know are then kept. complete runs missingFrom and writes the result back with at most one set
 * call per list.
 */
#include "CatalogCompletion.h"

#include "species/SpeciesProvider.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace duvuved {

namespace {

// A rebuilt group always gets this sort order, and this colour when its specimen carries none.
constexpr int kRestoredGroupSortOrder = 999;
const QString kRestoredGroupColor = QStringLiteral("#808080");

// Entries kept by key: the first note of a key fixes its place, later notes its content.
template <typename T> class NoteList
{
public:
    void note(const QStringList &key, const T &value)
    {
        // A repeated key overwrites the stored value in place, so the entry keeps the position
        // where its key was first noted.
        const auto it = m_index.constFind(key);
        if (it != m_index.cend()) {
            m_values[*it] = value;
            return;
        }
        m_index.insert(key, m_values.size());
        m_values.append(value);
    }
    const QList<T> &values() const { return m_values; }

private:
    QHash<QStringList, qsizetype> m_index;
    QList<T> m_values;
};

SpeciesGroup restoredGroup(const Specimen &specimen)
{
    SpeciesGroup group;
    group.id = specimen.groupId;
    group.name = specimen.group;
    group.type = toString(specimen.type);
    group.color = specimen.groupColor.isEmpty() ? kRestoredGroupColor : specimen.groupColor;
    group.description = QString();
    group.sortOrder = kRestoredGroupSortOrder;
    group.layout =
        RecordLayout::ofKeys({"name", "type", "color", "description", "sortOrder", "id"});
    return group;
}

Species restoredSpecies(const Specimen &specimen)
{
    Species species;
    species.name = specimen.speciesName;
    species.groupId = specimen.groupId;
    // A specimen without a species id gives a species with no id, which isKnown then matches by
    // name within its group.
    if (specimen.speciesId.isEmpty()) {
        species.layout = RecordLayout::ofKeys({"name", "groupId"});
    } else {
        species.id = specimen.speciesId;
        species.layout = RecordLayout::ofKeys({"id", "name", "groupId"});
    }
    return species;
}

// With an id, only the lookup by id counts. Without one, a species is known when its group holds
// one of exactly the same name, compared case-sensitively.
bool isKnown(const Species &species, const SpeciesProvider &catalog)
{
    if (species.id)
        return catalog.getSpeciesById(*species.id).has_value();
    const QList<Species> inGroup = catalog.getSpeciesByGroupId(species.groupId);
    return std::any_of(inGroup.cbegin(), inGroup.cend(),
                       [&](const Species &known) { return known.name == species.name; });
}

} // namespace

CatalogCompletion CatalogCompletion::missingFrom(const QList<Specimen> &specimens,
                                                 const SpeciesProvider &catalog)
{
    NoteList<SpeciesGroup> groups;
    NoteList<Species> species;
    for (const Specimen &specimen : specimens) {
        // A group is rebuilt only when the specimen carries both its id and its name.
        if (!specimen.groupId.isEmpty() && !specimen.group.isEmpty())
            groups.note({specimen.groupId}, restoredGroup(specimen));
        if (!specimen.speciesName.isEmpty() && !specimen.groupId.isEmpty()) {
            // Two parts for an id, three for a name in a group: the keys never meet.
            const QStringList key =
                specimen.speciesId.isEmpty()
                    ? QStringList{QStringLiteral("name"), specimen.speciesName, specimen.groupId}
                    : QStringList{QStringLiteral("id"), specimen.speciesId};
            species.note(key, restoredSpecies(specimen));
        }
    }

    CatalogCompletion missing;
    for (const SpeciesGroup &group : groups.values()) {
        // A group is restored only when the catalog lacks it yet still counts its id as custom.
        // Dereferencing the id holds because each noted group was built from a non-empty groupId.
        if (!catalog.getGroupById(*group.id) && catalog.isCustomGroup(*group.id))
            missing.groups.append(group);
    }
    for (const Species &entry : species.values()) {
        if (!isKnown(entry, catalog))
            missing.species.append(entry);
    }
    return missing;
}

void CatalogCompletion::complete(SpeciesProvider &catalog, const QList<Specimen> &specimens)
{
    const CatalogCompletion missing = missingFrom(specimens, catalog);
    // Appending to the current custom lists keeps what the user already has; an empty list leaves
    // the catalog untouched.
    if (!missing.groups.isEmpty())
        catalog.setCustomGroups(catalog.getCustomGroups() + missing.groups);
    if (!missing.species.isEmpty())
        catalog.setCustomSpecies(catalog.getCustomSpecies() + missing.species);
}

} // namespace duvuved
