#pragma once

#include "Theme.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QWidget>

class QButtonGroup;
class QHBoxLayout;

namespace duvuved {

class ActionButton;

// A row of joined outlined buttons of which at most one is selected (mode switches, tool
// choices). Buttons are known by an id chosen by the caller.
class ToggleButtonGroup : public QWidget
{
    Q_OBJECT
public:
    explicit ToggleButtonGroup(QWidget *parent = nullptr);

    ActionButton *addButton(int id, const QString &text, const QString &glyph = {});
    ActionButton *button(int id) const;
    void setButtonText(int id, const QString &text);
    void setColor(const QColor &color);
    // Whether clicking the selected button unselects it (leaving none selected).
    void setAllowNone(bool allowNone);

    // -1 when none is selected.
    int currentId() const { return m_current; }
    void setCurrentId(int id);

Q_SIGNALS:
    void currentIdChanged(int id);
    // The user clicked a button (after currentIdChanged, if the selection changed).
    void buttonClicked(int id);

private:
    void handleClick(int id);
    void refreshEdges();

    QHBoxLayout *m_row;
    QMap<int, ActionButton *> m_buttons;
    QList<int> m_order;
    QColor m_color = Theme::primary;
    int m_current = -1;
    bool m_allowNone = false;
};

} // namespace duvuved
