#pragma once

#include <QWidget>

class QLabel;

namespace duvuved {

class ActionButton;
class GridProvider;
class Messages;
class SuccessBox;
class TextField;
class WorkflowProvider;

// The body of the Grid Settings section: the Rows and Columns fields, editable only while the
// area is locked and the grid not yet confirmed, the Confirm button, and what the grid's state
// means for the user.
//
// Every edit sets the grid at once, the other dimension unchanged: the number read from the
// start of the text, 15 when the text gives none or gives 0, a negative number giving 1, and
// at most 200. While the user types, the field keeps the text as typed; once editing ends
// (Enter or leaving the field) it shows the grid's value. The Up and Down keys step the
// value by one, as in any number field.
class GridSettingsSection : public QWidget
{
    Q_OBJECT
public:
    GridSettingsSection(const Messages &messages, WorkflowProvider &workflow, GridProvider &grid,
                        QWidget *parent = nullptr);

    TextField *rowsField() const { return m_rows; }
    TextField *columnsField() const { return m_columns; }
    ActionButton *confirmButton() const { return m_confirm; }
    QLabel *captionLabel() const { return m_caption; }
    SuccessBox *activeBox() const { return m_active; }

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Dimension { Rows, Columns };

    TextField *fieldFor(Dimension dimension) const;
    void setDimension(Dimension dimension, int value);
    void showGrid(bool normalise);
    // The help under each field: said when a typed value was held to the bound.
    void showBoundHelp();
    void refresh();
    void retranslate();

    const Messages &m_messages;
    WorkflowProvider &m_workflow;
    GridProvider &m_grid;
    TextField *m_rows;
    TextField *m_columns;
    ActionButton *m_confirm;
    QLabel *m_caption;
    SuccessBox *m_active;
    bool m_heldToBound[2] = {false, false}; // by Dimension
};

} // namespace duvuved
