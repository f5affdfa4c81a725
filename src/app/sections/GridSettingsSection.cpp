/*
 * Edits the grid's rows and columns and shows what the workflow step means for them. Each
 * keystroke in a field goes straight to the grid provider through setDimension; the provider's
 * gridChanged and the workflow's step change both run refresh, which sets the read-only state, the
 * captions and the field text. showGrid writes the grid back into the fields, leaving partly typed
 * text alone while the fields are editable and normalising it otherwise. m_heldToBound records for
 * each field whether the last typed text went past the bound, and showBoundHelp turns that into
 * help text.
 */
#include "GridSettingsSection.h"

#include "base/Messages.h"
#include "base/WorkflowProvider.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/LabelMargins.h"
#include "base/widgets/SuccessBox.h"
#include "base/widgets/TextField.h"
#include "base/widgets/Theme.h"
#include "categories/GridProvider.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace duvuved {

namespace {

// Whether typed text asks for more than the grid takes, so the value was held to the bound.
bool beyondTheBound(QStringView text)
{
    // Examples: "+0042" skips the sign and the zeros and reads 42; "12ab" reads 12; "-300" returns
    // false, since the bound reached there is the lower one, not this one.
    const QString digits = text.trimmed().toString();
    if (digits.startsWith(u'-'))
        return false;
    qsizetype at = digits.startsWith(u'+') ? 1 : 0;
    while (at < digits.size() && digits[at] == u'0')
        ++at;
    qsizetype end = at;
    while (end < digits.size() && digits[end].isDigit())
        ++end;
    const QStringView number = QStringView(digits).mid(at, end - at);
    // More than nine digits counts as beyond the bound without parsing, since such text could
    // overflow an int; e.g. "1234567890" returns true.
    return number.size() > 9 || number.toInt() > kMaxGridDimension;
}

} // namespace

GridSettingsSection::GridSettingsSection(const Messages &messages, WorkflowProvider &workflow,
                                         GridProvider &grid, QWidget *parent)
    : QWidget(parent), m_messages(messages), m_workflow(workflow), m_grid(grid)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *fields = new QHBoxLayout;
    fields->setSpacing(16);
    m_rows = new TextField(this);
    m_rows->setObjectName(QStringLiteral("rows"));
    m_columns = new TextField(this);
    m_columns->setObjectName(QStringLiteral("columns"));
    fields->addWidget(m_rows, 1);
    fields->addWidget(m_columns, 1);
    column->addLayout(fields);
    column->addSpacing(16);

    m_confirm = new ActionButton(ActionButton::Variant::Filled, Theme::primary,
                                 QStringLiteral("check"), this);
    m_confirm->setObjectName(QStringLiteral("confirmGrid"));
    m_confirm->setFullWidth(true);
    column->addWidget(m_confirm);

    m_caption = new QLabel(this);
    m_caption->setWordWrap(true);
    setLabelMargins(m_caption, QMargins(0, 8, 0, 0));
    QFont f = m_caption->font();
    f.setPixelSize(14);
    m_caption->setFont(f);
    QPalette p = m_caption->palette();
    p.setColor(QPalette::WindowText, Theme::textSecondary);
    m_caption->setPalette(p);
    column->addWidget(m_caption);

    column->addSpacing(16);
    m_active = new SuccessBox(this);
    column->addWidget(m_active);

    // The arrow keys are caught on the line edits themselves through eventFilter.
    for (Dimension dimension : {Dimension::Rows, Dimension::Columns}) {
        QLineEdit *edit = fieldFor(dimension)->lineEdit();
        edit->installEventFilter(this);
        // textEdited fires only for the user's typing, not for setText, so showGrid's writes do
        // not loop back here. setDimension triggers gridChanged, and so refresh, before the bound
        // flag is set.
        connect(edit, &QLineEdit::textEdited, this, [this, dimension](const QString &text) {
            setDimension(dimension, gridDimensionFromText(text));
            // A value held to the bound says so under its field.
            m_heldToBound[int(dimension)] = beyondTheBound(text);
            showBoundHelp();
        });
        // Pressing Enter or leaving the field replaces the typed text with the grid's value.
        connect(edit, &QLineEdit::editingFinished, this, [this] { showGrid(true); });
    }
    connect(m_confirm, &ActionButton::clicked, &m_workflow, &WorkflowProvider::confirmGridSettings);
    connect(&m_grid, &GridProvider::gridChanged, this, [this] { refresh(); });
    connect(&m_workflow, &WorkflowProvider::workflowStepChanged, this, [this] { refresh(); });
    // Shows the grid before retranslate's refresh applies the workflow step.
    showGrid(true);
    retranslate();
}

TextField *GridSettingsSection::fieldFor(Dimension dimension) const
{
    return dimension == Dimension::Rows ? m_rows : m_columns;
}

void GridSettingsSection::setDimension(Dimension dimension, int value)
{
    // Reads the whole grid and replaces one dimension, so the other one is kept.
    GridDimensions grid = m_grid.grid();
    (dimension == Dimension::Rows ? grid.rows : grid.cols) = value;
    m_grid.setGrid(grid);
}

void GridSettingsSection::showGrid(bool normalise)
{
    const GridDimensions grid = m_grid.grid();
    for (Dimension dimension : {Dimension::Rows, Dimension::Columns}) {
        QLineEdit *edit = fieldFor(dimension)->lineEdit();
        const int value = dimension == Dimension::Rows ? grid.rows : grid.cols;
        // Text being typed that already reads as the grid's value is left alone ("0" stands
        // for 15 until the user leaves the field).
        if (!normalise && gridDimensionFromText(edit->text()) == value)
            continue;
        const QString text = QString::number(value);
        // Writing only text that differs leaves the cursor alone when the value is already shown.
        if (edit->text() != text)
            edit->setText(text);
    }
}

void GridSettingsSection::showBoundHelp()
{
    // One help message serves both fields; it shows only under the field whose flag is set.
    const QString help = m_messages.text(QStringLiteral("section.grid.atMost"),
                                         {{QStringLiteral("max"), kMaxGridDimension}});
    for (Dimension dimension : {Dimension::Rows, Dimension::Columns})
        fieldFor(dimension)->setHelpText(m_heldToBound[int(dimension)] ? help : QString());
}

void GridSettingsSection::refresh()
{
    const WorkflowStep step = m_workflow.workflowStep();
    // The fields are editable only in the AreaLocked step; GridConfigured and AnalysisComplete
    // count as confirmed, and any other step shows neither caption nor success box.
    const bool editable = step == WorkflowStep::AreaLocked;
    const bool confirmed =
        step == WorkflowStep::GridConfigured || step == WorkflowStep::AnalysisComplete;
    for (TextField *field : {m_rows, m_columns}) {
        field->lineEdit()->setReadOnly(!editable);
        field->setEnabled(editable);
    }
    // Normalises only when not editable, so a refresh caused by typing does not overwrite the
    // text, e.g. "0" stays in the field while the grid holds the value it stands for.
    showGrid(!editable);
    // Leaving the editable step clears any held-to-bound help.
    if (!editable && (m_heldToBound[0] || m_heldToBound[1])) {
        m_heldToBound[0] = m_heldToBound[1] = false;
        showBoundHelp();
    }
    m_confirm->setVisible(editable);
    const GridDimensions grid = m_grid.grid();
    // The caption gives the hint while editing and the rows and columns once confirmed (message
    // parameters "0" and "1"); in other steps the old text stays but is hidden.
    if (editable)
        m_caption->setText(m_messages.text(QStringLiteral("section.grid.hint.configure")));
    else if (confirmed)
        m_caption->setText(
            m_messages.text(QStringLiteral("section.grid.hint.confirmed"),
                            {{QStringLiteral("0"), grid.rows}, {QStringLiteral("1"), grid.cols}}));
    m_caption->setVisible(editable || confirmed);
    m_active->setVisible(confirmed);
}

void GridSettingsSection::retranslate()
{
    m_rows->setLabel(m_messages.text(QStringLiteral("section.grid.rows")));
    m_columns->setLabel(m_messages.text(QStringLiteral("section.grid.columns")));
    m_confirm->setText(m_messages.text(QStringLiteral("section.grid.confirm")));
    showBoundHelp();
    m_active->setText(m_messages.text(QStringLiteral("section.grid.active")));
    // refresh sets the caption, whose text depends on both the language and the step.
    refresh();
}

bool GridSettingsSection::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        for (Dimension dimension : {Dimension::Rows, Dimension::Columns}) {
            const QLineEdit *line = fieldFor(dimension)->lineEdit();
            // Only the two line edits are handled, and not while read-only.
            if (watched != line || line->isReadOnly())
                continue;
            if (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down)
                continue;
            const GridDimensions grid = m_grid.grid();
            const int value = dimension == Dimension::Rows ? grid.rows : grid.cols;
            // Up adds one, Down subtracts one; showGrid then writes back whatever grid the
            // provider holds after the step.
            setDimension(dimension, value + (key->key() == Qt::Key_Up ? 1 : -1));
            // A step by key is not a typed value, so any bound help is cleared.
            m_heldToBound[int(dimension)] = false;
            showBoundHelp();
            showGrid(true);
            // Consuming the key keeps the line edit from its own Up/Down handling.
            return true;
        }
    }
    // Other events and other keys go on to the default handling.
    return QWidget::eventFilter(watched, event);
}

void GridSettingsSection::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace duvuved
