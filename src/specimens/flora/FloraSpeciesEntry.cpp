/*
 * Groups flora specimens into one entry per group and species, keeping the specimens in list order
 * and summing their areas. It also lists an entry's specimen ids. A hash from key pair to entry
 * position lets each specimen find its entry in one pass, while the entries stay in first-seen
 * order.
 */
#include "FloraSpeciesEntry.h"

#include <QHash>

namespace duvuved {

QStringList FloraSpeciesEntry::ids() const
{
    QStringList ids;
    ids.reserve(specimens.size());
    for (const Specimen &specimen : specimens)
        ids.append(specimen.id);
    return ids;
}

QList<FloraSpeciesEntry> FloraSpeciesEntry::fromSpecimens(const QList<Specimen> &specimens)
{
    QList<FloraSpeciesEntry> entries;
    // Maps a (group key, species key) pair to that entry's position in `entries`, so repeats join
    // their entry without a linear search.
    QHash<std::pair<QString, QString>, qsizetype> index;
    for (const Specimen &specimen : specimens) {
        if (specimen.type != SpecimenType::Flora)
            continue;
        const QString groupKey = specimen.groupId.isEmpty() ? specimen.group : specimen.groupId;
        const QString speciesKey =
            specimen.speciesId.isEmpty() ? specimen.speciesName : specimen.speciesId;
        const auto key = std::pair(groupKey, speciesKey);
        auto it = index.find(key);
        if (it == index.end()) {
            it = index.insert(key, entries.size());
            entries.append(FloraSpeciesEntry{groupKey, speciesKey, {}, 0});
        }
        FloraSpeciesEntry &entry = entries[*it];
        entry.specimens.append(specimen);
        // A specimen with no area adds 0: areas 2.5, none and 1.0 total 3.5.
        entry.totalArea += specimen.area.value_or(0);
    }
    return entries;
}

} // namespace duvuved
