#pragma once

#include "Specimen.h"
#include "StoredSpecimen.h"
#include "species/Species.h"

#include <QHash>
#include <QList>
#include <QString>

namespace duvuved {

// The specimen list every view, layer, file and export reads: the stored specimens with the
// species names the catalog gives today. Specimens whose species the catalog does not know,
// and group names, are published as recorded.
class PublishedSpecimens
{
public:
    const QList<Specimen> &list() const { return m_list; }
    // Grows by one whenever the list really changes.
    quint64 version() const { return m_version; }

    // Takes the names of the catalog in force; publish again to show them.
    void setCatalog(const QList<Species> &species);
    // Publishes the stored specimens, in the order given.
    void publish(const SpecimenList &stored);

private:
    QList<Specimen> m_list;
    SpecimenList m_sources; // the stored specimens m_list was made from
    quint64 m_version = 0;
    QHash<QString, QString> m_speciesNames; // species identifier → current name
};

} // namespace duvuved
