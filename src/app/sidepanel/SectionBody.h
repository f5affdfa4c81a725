#pragma once

#include "SectionHeading.h"

#include <QWidget>

namespace duvuved {

// The body of a side-panel section that decides its section's header: while it is the body
// shown, the column puts its heading on the header, and again whenever it says the heading
// changed (or the language did).
class SectionBody : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual SectionHeading heading() const = 0;

Q_SIGNALS:
    void headingChanged();
};

} // namespace duvuved
