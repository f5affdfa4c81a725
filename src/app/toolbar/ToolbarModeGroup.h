#pragma once

#include "base/WorkflowTypes.h"

#include <QWidget>

class QLabel;

namespace duvuved {

class ActionButton;
class Badge;
class Messages;
class SpecimenProvider;
class ToggleButtonGroup;

// The caption "Mode:" and one toggle button per analysis mode, the current one pressed.
// The fauna and flora buttons carry the number of specimens of their kind, in every mode.
class ToolbarModeGroup : public QWidget
{
    Q_OBJECT
public:
    ToolbarModeGroup(const Messages &messages, SpecimenProvider &specimens,
                     QWidget *parent = nullptr);

    ActionButton *button(AnalysisMode mode) const;
    ToggleButtonGroup *buttons() const { return m_buttons; }
    Badge *faunaBadge() const { return m_faunaBadge; }
    Badge *floraBadge() const { return m_floraBadge; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void showMode();
    void showCounts();
    void pressed(int id);

    const Messages &m_messages;
    SpecimenProvider &m_specimens;
    QLabel *m_caption;
    ToggleButtonGroup *m_buttons;
    Badge *m_faunaBadge;
    Badge *m_floraBadge;
};

} // namespace duvuved
