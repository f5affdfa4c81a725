#pragma once

#include "species/DeletedEntry.h"
#include "species/RenamedItem.h"
#include "species/Species.h"
#include "species/SpeciesGroup.h"
#include "species/SpeciesType.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace duvuved {

class SpeciesProvider;

// The species catalog file: the catalog customisations of one mode, written fileType,
// schemaVersion, createdAt, lastModifiedAt, speciesType, groups, species, then deletedEntries
// and renamedItems when they hold anything.
namespace speciescatalogfile {

QString fileType(SpeciesType mode);

struct Content
{
    QList<SpeciesGroup> groups;
    QList<Species> species;
    QList<DeletedEntry> deletedEntries;
    QList<RenamedItem> renamedItems;

    bool isEmpty() const
    {
        return groups.isEmpty() && species.isEmpty() && deletedEntries.isEmpty() &&
               renamedItems.isEmpty();
    }
    bool operator==(const Content &) const = default;
};

// What a file of `mode` carries for the catalog as it stands: the mode's custom groups, then
// the built-in groups (French table, as built in) its custom species belong to, its custom
// species, the deletions of its built-in entries and every rename. None when the mode has
// nothing of its own and there is no rename at all.
std::optional<Content> collect(const SpeciesProvider &species, SpeciesType mode);

// The text: two spaces of indentation, characters as they are, no line feed at the end.
QString text(const Content &content, SpeciesType mode, const QDateTime &createdAt,
             const QDateTime &lastModifiedAt);

struct ReadResult
{
    Content content;
    SpeciesType mode = SpeciesType::Fauna; // from fileType; speciesType is not read
    std::optional<QString> error;          // message key
};

// Reads the text of a file. Not JSON: "speciesFile.load.unreadable". A fileType of neither
// kind, groups or species not lists, or any record the catalog could not use (a group without
// text id, type and name, a species without text id, groupId and name, a deletion or rename
// without text id and type): "speciesFile.load.invalid".
ReadResult read(QByteArrayView text);

// Counts of what a file installed.
struct Installed
{
    int groups = 0;
    int species = 0;
    int deletedEntries = 0;
    int renamedItems = 0;
    bool operator==(const Installed &) const = default;
};

// Replaces the customisations of `mode` with the file's: its custom groups and species (the
// built-in group records a file carries are dropped), the whole deletion registry when the
// file has deletions, and the whole rename registry in every case.
Installed install(SpeciesProvider &species, SpeciesType mode, const Content &content);

} // namespace speciescatalogfile

} // namespace duvuved
