/*
 * Shows the current mode's steps with the current one active and, below them, a notice with the
 * step's message and tip, all rebuilt by retranslate() whenever the step, the mode or the language
 * changes.
 */
#include "WorkflowStepper.h"

#include "base/Messages.h"
#include "base/WorkflowRules.h"
#include "base/widgets/Notice.h"
#include "base/widgets/Stepper.h"

#include <QEvent>
#include <QVBoxLayout>

namespace duvuved {

WorkflowStepper::WorkflowStepper(const Messages &messages, QWidget *parent)
    : QWidget(parent), m_messages(messages)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    m_stepper = new Stepper(this);
    m_notice = new Notice(Severity::Info, Notice::Variant::Outlined, this);
    column->addWidget(m_stepper);
    column->addWidget(m_notice);
    // Fills the labels and notice for the defaults, Initial in Categories.
    retranslate();
}

void WorkflowStepper::setState(WorkflowStep step, AnalysisMode mode)
{
    // An unchanged step and mode skip the rebuild.
    if (step == m_step && mode == m_mode)
        return;
    m_step = step;
    m_mode = mode;
    retranslate();
}

void WorkflowStepper::retranslate()
{
    QStringList labels;
    for (const StepLabel &entry : getStepsWithLabels(m_mode, m_messages))
        labels.append(entry.label);
    const int active = getStepIndex(m_step, m_mode);
    m_stepper->setLabels(labels);
    m_stepper->setActiveIndex(active);
    // Labels are emphasised only when getStepIndex() finds the step in the mode's list, that is,
    // returns 0 or more.
    m_stepper->setLabelsEmphasised(active >= 0);

    // Only AnalysisComplete turns the notice to success.
    m_notice->setSeverity(m_step == WorkflowStep::AnalysisComplete ? Severity::Success
                                                                   : Severity::Info);
    m_notice->setText(getStepMessage(m_step, m_mode, m_messages));
    m_notice->setDetail(getStepTip(m_step, m_mode, m_messages));
}

void WorkflowStepper::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace duvuved
