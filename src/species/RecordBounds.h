#pragma once

namespace duvuved {

struct DeletedEntry;
struct RenamedItem;
struct Species;
struct SpeciesGroup;

// Whether every text of a catalog record read from a file is within the bounds of
// base/TextBounds.h: names, identifiers, types, colours and times up to kMaxNameLength
// characters, a group's description up to kMaxTextLength. Analysis files and catalog files
// refuse a record that is not.
bool fitsTextBounds(const SpeciesGroup &group);
bool fitsTextBounds(const Species &species);
bool fitsTextBounds(const DeletedEntry &entry);
bool fitsTextBounds(const RenamedItem &item);

} // namespace duvuved
