#include "PublishedSpecimens.h"

#include <utility>

namespace duvuved {

void PublishedSpecimens::setCatalog(const QList<Species> &species)
{
    m_speciesNames.clear();
    // The first entry with an identifier wins, as in the catalog's own lookup.
    for (const Species &entry : species)
        if (entry.id && !entry.id->isEmpty() && !m_speciesNames.contains(*entry.id))
            m_speciesNames.insert(*entry.id, entry.name);
}

void PublishedSpecimens::publish(const SpecimenList &stored)
{
    QList<Specimen> published;
    published.reserve(stored.size());
    bool changed = stored.size() != m_sources.size();
    for (qsizetype i = 0; i < stored.size(); ++i) {
        Specimen specimen = stored[i]->value();
        if (const auto name = m_speciesNames.constFind(specimen.speciesId);
            name != m_speciesNames.cend())
            specimen.speciesName = *name;
        // Published from the same record under the same name: unchanged, no need to look
        // inside (an outline can be long).
        if (!changed)
            changed =
                !(stored[i] == m_sources[i] && specimen.speciesName == m_list[i].speciesName) &&
                !(specimen == m_list[i]);
        published.append(std::move(specimen));
    }
    m_list = std::move(published);
    m_sources = stored;
    if (changed)
        ++m_version;
}

} // namespace duvuved
