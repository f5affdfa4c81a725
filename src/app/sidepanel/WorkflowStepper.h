#pragma once

#include "base/WorkflowTypes.h"

#include <QWidget>

namespace duvuved {

class Messages;
class Notice;
class Stepper;

// The steps of the current mode with the current one active, and below them a notice with
// the step's instruction and, where the step has one, a tip.
class WorkflowStepper : public QWidget
{
    Q_OBJECT
public:
    explicit WorkflowStepper(const Messages &messages, QWidget *parent = nullptr);

    void setState(WorkflowStep step, AnalysisMode mode);

    Stepper *stepper() const { return m_stepper; }
    Notice *notice() const { return m_notice; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    const Messages &m_messages;
    Stepper *m_stepper;
    Notice *m_notice;
    WorkflowStep m_step = WorkflowStep::Initial;
    AnalysisMode m_mode = AnalysisMode::Categories;
};

} // namespace duvuved
