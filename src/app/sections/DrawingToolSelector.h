#pragma once

#include "base/WorkflowTypes.h"

#include <QList>
#include <QWidget>

class QLabel;

namespace duvuved {

class DrawingToolButton;
class Messages;
class Notice;
class SpecimenProvider;

// The four outline tools of flora mode as exclusive buttons, the current one marked "✓", and a
// box naming the active tool with its description. The buttons are disabled until a flora
// species is chosen.
class DrawingToolSelector : public QWidget
{
    Q_OBJECT
public:
    DrawingToolSelector(const Messages &messages, SpecimenProvider &specimens,
                        QWidget *parent = nullptr);

    DrawingToolButton *button(DrawingTool tool) const;
    Notice *speciesNotice() const { return m_needSpecies; }
    QLabel *activeText() const { return m_active; }

    void retranslate();

private:
    void refresh();
    QString toolText(DrawingTool tool, const char *field) const;

    const Messages &m_messages;
    SpecimenProvider &m_specimens;
    QLabel *m_title;
    Notice *m_needSpecies;
    QList<DrawingToolButton *> m_buttons;
    QLabel *m_active;
};

} // namespace duvuved
