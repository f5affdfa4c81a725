/*
 * Builds a modal help dialog with four rich-text parts in two columns: the current mode's workflow
 * steps with the reached one underlined, what the mouse does on the photo, how to move the view,
 * and the window's keys. The constructor lays out the labels and the close button, then fills them
 * through retranslate. openForCurrentMode reads the analysis mode from the specimen provider and
 * refills, resizes and opens the dialog. A language change refills the texts. Plain message texts
 * are HTML-escaped before they go into a list, while lines built with keyLine go in as they are.
 */
#include "ModeHelp.h"

#include "base/Messages.h"
#include "base/WorkflowProvider.h"
#include "base/WorkflowRules.h"
#include "base/widgets/WindowKeys.h"
#include "specimens/SpecimenProvider.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QVBoxLayout>

namespace duvuved {

namespace {

// Fixed label width in pixels, so both columns are equally wide and word wrap breaks each text
// inside it.
constexpr int kColumnWidth = 340;

QString nativeKey(QKeyCombination key)
{
    // NativeText spells the key the way the platform does, for example with the command symbol on
    // macOS instead of "Ctrl".
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

// A key and what it does, the key in bold.
QString keyLine(const QString &key, const QString &what)
{
    // The key and the text are both escaped, so a message holding "<" shows literally. The result
    // is rich text and must not be escaped again.
    return QStringLiteral("<b>%1</b>: %2").arg(key.toHtmlEscaped(), what.toHtmlEscaped());
}

// A bold heading over a list of lines, already written as rich text.
QString part(const QString &heading, const QStringList &lines)
{
    // The zero margins keep the heading tight above its list. Only the heading is escaped here, so
    // callers must pass lines that are already escaped or built with keyLine.
    QString html = QStringLiteral("<p style=\"margin:0\"><b>%1</b></p><ul style=\"margin:0\">")
                       .arg(heading.toHtmlEscaped());
    for (const QString &line : lines)
        html += QStringLiteral("<li>%1</li>").arg(line);
    return html + QStringLiteral("</ul>");
}

// Escapes each plain message line so that it can be handed to part.
QStringList escaped(const QStringList &lines)
{
    QStringList out;
    for (const QString &line : lines)
        out << line.toHtmlEscaped();
    return out;
}

// Returns the message id of the dialog title. A value outside the three modes falls through to an
// empty id.
QString modeTitleKey(AnalysisMode mode)
{
    switch (mode) {
    case AnalysisMode::Categories:
        return DUVUVED_MESSAGE_ID("help.title.categories");
    case AnalysisMode::Fauna:
        return DUVUVED_MESSAGE_ID("help.title.fauna");
    case AnalysisMode::Flora:
        return DUVUVED_MESSAGE_ID("help.title.flora");
    }
    return {};
}

} // namespace

ModeHelp::ModeHelp(const Messages &messages, const WorkflowProvider &workflow,
                   const SpecimenProvider &specimens, QWidget *parent)
    : ModalDialog(parent), m_messages(messages), m_workflow(workflow), m_specimens(specimens)
{
    setObjectName(QStringLiteral("modeHelp"));
    setTitleGlyph(QStringLiteral("help_outline"));
    // Two columns, so the longest help (flora) fits a small screen: the steps over what the
    // mouse does, the view over the keys.
    auto *content = new QWidget(this);
    // Zero outer margins, because the dialog's own frame already provides the padding.
    auto *columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(3 * Theme::spacing);
    QVBoxLayout *column = nullptr;
    // A new column starts at each even index, so labels 0 and 1 share the first column and labels
    // 2 and 3 the second. m_parts keeps this order (steps, photo, view, keys), which retranslate
    // indexes by number. The stretch added after each column's second label keeps both labels at
    // the top.
    for (int i = 0; i < 4; ++i) {
        if (i % 2 == 0) {
            column = new QVBoxLayout;
            column->setSpacing(2 * Theme::spacing);
            columns->addLayout(column);
        }
        auto *label = new QLabel(content);
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
        label->setFixedWidth(kColumnWidth);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        column->addWidget(label);
        m_parts.append(label);
        if (i % 2 == 1)
            column->addStretch(1);
    }
    setContent(content);
    // Created with no text; retranslate gives it its caption.
    m_close = addAction(QString(), ActionButton::Variant::Filled);
    connect(m_close, &ActionButton::clicked, this, &QDialog::accept);
    // At this point m_mode still holds its default of Categories, so these texts only stand until
    // openForCurrentMode reads the real mode.
    retranslate();
}

// The mode is read only here, so the dialog keeps showing the mode it was opened in. adjustSize
// comes after the texts are refilled so the dialog fits the new content. open() returns at once
// instead of running a local event loop, and focus is placed on the close button after the dialog
// is shown.
void ModeHelp::openForCurrentMode()
{
    m_mode = m_specimens.analysisMode();
    retranslate();
    adjustSize();
    open();
    m_close->setFocus();
}

QString ModeHelp::text(const QString &id) const
{
    return m_messages.text(id);
}

// Returns plain texts for the current mode, which retranslate escapes. A mode outside the three
// gives an empty list.
QStringList ModeHelp::photoLines() const
{
    switch (m_mode) {
    case AnalysisMode::Categories:
        return {text(DUVUVED_MESSAGE_ID("section.selection.hint.draw")),
                text(DUVUVED_MESSAGE_ID("help.categories.cells")),
                text(DUVUVED_MESSAGE_ID("help.categories.keys"))};
    case AnalysisMode::Fauna:
        return {text(DUVUVED_MESSAGE_ID("workflow.fauna.speciesSelected.message")),
                text(DUVUVED_MESSAGE_ID("help.fauna.remove")),
                text(DUVUVED_MESSAGE_ID("help.species.keys"))};
    case AnalysisMode::Flora:
        return {text(DUVUVED_MESSAGE_ID("section.scale.drawingHint")),
                text(DUVUVED_MESSAGE_ID("section.floraSpecies.instructions.1")),
                text(DUVUVED_MESSAGE_ID("section.floraSpecies.instructions.2")),
                text(DUVUVED_MESSAGE_ID("help.flora.polygon")),
                text(DUVUVED_MESSAGE_ID("section.floraSpecies.instructions.3")),
                text(DUVUVED_MESSAGE_ID("section.floraSpecies.instructions.4")),
                text(DUVUVED_MESSAGE_ID("section.floraSpecies.instructions.edit")),
                text(DUVUVED_MESSAGE_ID("section.floraSpecies.instructions.segment")),
                text(DUVUVED_MESSAGE_ID("help.species.keys"))};
    }
    return {};
}

// Only the three message lines are escaped. The zoom lines are built with keyLine, which escapes
// its own parts, and the two lists are then concatenated.
QStringList ModeHelp::viewLines() const
{
    // The zoom keys are written the same in every language, as in the zoom help.
    return escaped({text(DUVUVED_MESSAGE_ID("help.view.wheelZoom")),
                    text(DUVUVED_MESSAGE_ID("help.view.wheelScroll")),
                    text(DUVUVED_MESSAGE_ID("help.view.drag"))}) +
           QStringList{
               keyLine(QStringLiteral("Ctrl + Plus (+)"),
                       text(DUVUVED_MESSAGE_ID("zoom.help.zoomIn"))),
               keyLine(QStringLiteral("Ctrl + Minus (-)"),
                       text(DUVUVED_MESSAGE_ID("zoom.help.zoomOut"))),
               keyLine(QStringLiteral("Ctrl + 0"), text(DUVUVED_MESSAGE_ID("zoom.help.reset")))};
}

// Keys that belong to window commands are spelled by windowKeyText. Undo, redo and Alt+S are
// spelled here with nativeKey.
QStringList ModeHelp::keyLines() const
{
    using Command = WindowCommand;
    return {keyLine(windowKeyText(Command::Open), text(DUVUVED_MESSAGE_ID("help.key.open"))),
            keyLine(windowKeyText(Command::Save), text(DUVUVED_MESSAGE_ID("help.key.save"))),
            keyLine(windowKeyText(Command::ExportR), text(DUVUVED_MESSAGE_ID("help.key.export"))),
            keyLine(nativeKey(Qt::CTRL | Qt::Key_Z), text(DUVUVED_MESSAGE_ID("help.key.undo"))),
            keyLine(nativeKey(Qt::CTRL | Qt::Key_Y), text(DUVUVED_MESSAGE_ID("help.key.redo"))),
            keyLine(nativeKey(Qt::ALT | Qt::Key_S), text(DUVUVED_MESSAGE_ID("help.key.panel"))),
            keyLine(windowKeyText(Command::Help), text(DUVUVED_MESSAGE_ID("help.key.help"))),
            keyLine(windowKeyText(Command::Quit), text(DUVUVED_MESSAGE_ID("help.key.quit")))};
}

// For each step of the mode, the step's label and message become a key line. Only the step equal
// to the workflow's current step is wrapped in <u>. If the current step is not one of the mode's
// steps, no line is underlined.
void ModeHelp::retranslate()
{
    setTitle(m_messages.text(modeTitleKey(m_mode)));
    QStringList steps;
    const WorkflowStep reached = m_workflow.workflowStep();
    for (const WorkflowStep step : getStepsForMode(m_mode)) {
        const StepInfo info = getStepInfo(step, m_mode, m_messages);
        const QString line = keyLine(info.label, info.message);
        steps << (step == reached ? QStringLiteral("<u>%1</u>").arg(line) : line);
    }
    m_parts[0]->setText(part(text(DUVUVED_MESSAGE_ID("help.part.steps")), steps));
    // Only the photo lines are escaped here, because the step, view and key lines are already rich
    // text.
    m_parts[1]->setText(part(text(DUVUVED_MESSAGE_ID("help.part.photo")), escaped(photoLines())));
    m_parts[2]->setText(part(text(DUVUVED_MESSAGE_ID("help.part.view")), viewLines()));
    m_parts[3]->setText(part(text(DUVUVED_MESSAGE_ID("help.part.keys")), keyLines()));
    m_close->setText(text(DUVUVED_MESSAGE_ID("help.close")));
}

void ModeHelp::changeEvent(QEvent *event)
{
    // The base class still receives the event after the texts are refilled.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    ModalDialog::changeEvent(event);
}

} // namespace duvuved
