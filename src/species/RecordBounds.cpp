/*
 * Checks each text field of the four catalog record types against the name or text length bound,
 * one field at a time, stopping at the first failure.
 */
#include "RecordBounds.h"

#include "DeletedEntry.h"
#include "RenamedItem.h"
#include "Species.h"
#include "SpeciesGroup.h"
#include "base/TextBounds.h"

#include <initializer_list>

namespace duvuved {

namespace {

// Returns false at the first text beyond the name bound, and true for an empty list.
bool allFitName(std::initializer_list<const QString *> texts)
{
    for (const QString *text : texts)
        if (!fitsName(*text))
            return false;
    return true;
}

} // namespace

bool fitsTextBounds(const SpeciesGroup &group)
{
    // A missing id or description is checked as empty text; sortOrder is not checked.
    return fitsName(group.id.value_or(QString())) &&
           allFitName({&group.type, &group.color, &group.name}) &&
           fitsText(group.description.value_or(QString()));
}

bool fitsTextBounds(const Species &species)
{
    return fitsName(species.id.value_or(QString())) &&
           allFitName({&species.groupId, &species.name});
}

bool fitsTextBounds(const DeletedEntry &entry)
{
    return allFitName({&entry.id, &entry.type, &entry.name, &entry.deletedAt});
}

bool fitsTextBounds(const RenamedItem &item)
{
    return allFitName({&item.id, &item.type, &item.newName, &item.originalName});
}

} // namespace duvuved
