#pragma once

#include <QObject>

namespace duvuved {

class SelectionProvider;
class SpecimenProvider;

// Keeps a calibration through the quadrat frame on the frame the quadrat is fitted to: when
// the corners or the frame's size change, the areas are measured through the new frame; when
// the quadrat goes back to a rectangle (or goes), the calibration is no longer in force.
class FrameCalibrationFeed : public QObject
{
    Q_OBJECT
public:
    FrameCalibrationFeed(const SelectionProvider &selection, SpecimenProvider &specimens,
                         QObject *parent = nullptr);

private:
    void frameChanged();

    const SelectionProvider &m_selection;
    SpecimenProvider &m_specimens;
};

} // namespace duvuved
