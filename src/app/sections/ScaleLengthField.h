#pragma once

#include "base/widgets/TextField.h"

#include <QString>

class QLabel;

namespace duvuved {

// The reference length field of the scale calibration: a number field with its unit at the
// end. Every edit is announced as a length at once; text that does not read as a number, or
// reads as 0 or less, stands for the default length. The field shows the default again once
// editing ends, not while the user is typing (so "0.5" can be typed through "0").
class ScaleLengthField : public TextField
{
    Q_OBJECT
public:
    static constexpr double kDefaultLength = 31.62;

    explicit ScaleLengthField(QWidget *parent = nullptr);

    // The length a text stands for; a comma reads as the decimal separator too.
    static double lengthFromText(const QString &text);
    // Shows a length, unless the text already stands for it (the user may be typing it).
    void showLength(double length);
    void setUnit(const QString &unit);

Q_SIGNALS:
    void lengthEdited(double length);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeUnit();

    QLabel *m_unit;
    double m_shown = kDefaultLength;
};

} // namespace duvuved
