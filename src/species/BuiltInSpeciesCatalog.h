#pragma once

#include "SpeciesCatalog.h"

#include <QStringView>

namespace duvuved {

// The catalog compiled into the program, in French and in English. Both tables hold the same
// groups and species with the same identifiers, links, types, orders and colours, in the same
// order; only names and descriptions differ, so files link to entries by identifier alone.
// The identifiers never change from one version to the next.
class BuiltInSpeciesCatalog
{
public:
    static const SpeciesCatalog &french();
    static const SpeciesCatalog &english();
    // The English table for "en", the French one for any other language code.
    static const SpeciesCatalog &forLanguage(QStringView code);
};

} // namespace duvuved
