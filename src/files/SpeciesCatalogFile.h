#pragma once

#include "species/DeletedEntry.h"
#include "species/RenamedItem.h"
#include "species/Species.h"
#include "species/SpeciesGroup.h"
#include "species/SpeciesType.h"
#include "specimens/Specimen.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace duvuved {

class SpeciesProvider;

// The species catalog file: the catalog customisations of one mode, written fileType,
// schemaVersion, createdAt, lastModifiedAt, speciesType, groups, species, then deletedEntries
// and renamedItems when they hold anything.
namespace speciescatalogfile {

QString fileType(SpeciesType mode);

// Ten thousand records of each kind, with names of a few dozen characters, fit in this.
inline constexpr qint64 kMaxFileBytes = qint64(4) << 20;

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

// Reads the text of a file. Not JSON (or beyond the reader's bounds):
// "speciesFile.load.unreadable". A fileType of neither kind, groups or species not lists, or
// any record the catalog could not use (a group without text id, type and name or without a
// colour the program can paint, a species without text id, groupId and name, a deletion or
// rename without text id and type, a text longer than its bound, an id given twice in one
// list): "speciesFile.load.invalid".
ReadResult read(QByteArrayView text);

// Reads the file at `path`; one that is not a regular file, cannot be read or is larger than
// kMaxFileBytes gives "speciesFile.load.unreadable". Touches nothing but the file, so it runs
// on any thread.
ReadResult readFile(const QString &path);

// Counts of what a file installed, and of the entries kept against it.
struct Installed
{
    int groups = 0;
    int species = 0;
    int deletedEntries = 0;
    int renamedItems = 0;
    int keptGroups = 0;
    int keptSpecies = 0;
    bool operator==(const Installed &) const = default;
};

// Replaces the customisations of `mode` with the file's: its custom groups and species (the
// built-in group records a file carries are dropped), the whole deletion registry when the
// file has deletions, and the whole rename registry in every case. A species or group that
// `specimens` use is kept, as the species manager keeps it: a custom one the file lacks stays
// in the custom lists, a built-in one the file deletes is not deleted. A species is used when a
// specimen carries its id or its name, a group when a specimen or a used species is of it.
Installed install(SpeciesProvider &species, SpeciesType mode, const Content &content,
                  const QList<Specimen> &specimens = {});

} // namespace speciescatalogfile

} // namespace duvuved
