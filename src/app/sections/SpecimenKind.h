#pragma once

#include "base/widgets/Theme.h"
#include "species/SpeciesType.h"
#include "specimens/Specimen.h"

#include <QString>
#include <QStringView>

namespace duvuved {

// What the side panel's species section, specimen list and entries show differently for
// fauna and flora: one class of each serves both kinds through it.
struct SpecimenKind
{
    // What a kind's specimens record: individuals counted with markers, or outlines whose
    // areas are measured (which needs a calibrated scale and the drawing tools).
    enum class Measure { Individuals, Area };

    SpecimenType type;
    SpeciesType groupType; // the catalog groups the species are chosen from
    QString name;  // "fauna" or "flora": the stem of the kind's text identifiers and object names
    QString glyph; // the icon of the kind's section headers
    Measure measure;
    Theme::TextRole speciesHeadingRole; // the line above the group drop-down
    bool speciesFieldWhenEmpty;         // the species drop-down shows for a group without species

    bool measuresArea() const { return measure == Measure::Area; }
    // "section.<name>Species.<item>" and "section.<name>Specimens.<item>".
    QString speciesKey(QStringView item) const;
    QString specimensKey(QStringView item) const;
    // The kind's name followed by `suffix`, e.g. "faunaEntry".
    QString objectName(QStringView suffix) const { return name + suffix.toString(); }

    static const SpecimenKind &of(SpecimenType type);
};

} // namespace duvuved
