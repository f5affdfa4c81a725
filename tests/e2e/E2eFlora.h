#pragma once

#include "E2eSession.h"

#include "app/sections/ScaleCalibrationSection.h"
#include "app/sections/ScaleLengthField.h"
#include "app/sections/SpeciesSection.h"
#include "species/SpeciesProvider.h"

#include <QLineEdit>

namespace duvuved::test {

// Ends the reference line being drawn in the Scale section, types its length (in cm) in the
// length field and completes the calibration, each with the mouse and keys.
inline void completeScale(E2eSession &session, const QString &length)
{
    auto *scale = session.find<ScaleCalibrationSection>();
    QTest::mouseClick(scale->stopButton(), Qt::LeftButton);
    QLineEdit *field = scale->lengthField()->lineEdit();
    field->selectAll();
    QTest::keyClicks(field, length);
    QTest::mouseClick(scale->completeButton(), Qt::LeftButton);
}

// A flora group and one of its species.
struct FloraChoice
{
    SpeciesGroup group;
    Species species;
};

// The first flora group of the catalogue and its first species.
inline FloraChoice firstFloraSpecies(E2eSession &session)
{
    const SpeciesGroup group = session.state().species().getFloraGroups().first();
    return {group, session.state().species().getSpeciesByGroupId(*group.id).first()};
}

// Chooses `choice` in the Flora Species section's two drop-downs, with the mouse; whether both
// took it.
inline bool chooseFloraSpecies(E2eSession &session, const FloraChoice &choice)
{
    auto *chooser = session.find<SpeciesSection>(QStringLiteral("floraSpeciesSection"));
    return chooser && chooseFromDropDown(chooser->groupField(), choice.group.name) &&
           chooseFromDropDown(chooser->speciesField(), choice.species.name);
}

} // namespace duvuved::test
