/*
 * Builds species entries in one pass: a hash maps each group-and-species key pair to its entry's
 * position, and every specimen of the asked type joins its pair's entry, adding to its sums.
 */
#include "SpeciesEntry.h"

#include <QHash>

namespace duvuved {

QStringList SpeciesEntry::ids() const
{
    QStringList ids;
    ids.reserve(specimens.size());
    for (const Specimen &specimen : specimens)
        ids.append(specimen.id);
    return ids;
}

QList<SpeciesEntry> SpeciesEntry::fromSpecimens(const QList<Specimen> &specimens, SpecimenType type)
{
    QList<SpeciesEntry> entries;
    QHash<std::pair<QString, QString>, qsizetype> index;
    for (const Specimen &specimen : specimens) {
        if (specimen.type != type)
            continue;
        const QString groupKey = specimen.groupId.isEmpty() ? specimen.group : specimen.groupId;
        const QString speciesKey =
            specimen.speciesId.isEmpty() ? specimen.speciesName : specimen.speciesId;
        const auto key = std::pair(groupKey, speciesKey);
        auto it = index.find(key);
        if (it == index.end()) {
            // The position is taken before the append, so it names the entry appended next; the
            // list only grows at its end, so stored positions stay valid.
            it = index.insert(key, entries.size());
            entries.append(SpeciesEntry{groupKey, speciesKey, {}, 0, 0});
        }
        SpeciesEntry &entry = entries[*it];
        entry.specimens.append(specimen);
        entry.abundance += specimen.abundance.value_or(0);
        entry.totalArea += specimen.area.value_or(0);
    }
    return entries;
}

} // namespace duvuved
