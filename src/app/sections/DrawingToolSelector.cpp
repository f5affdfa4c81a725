/*
 * Builds the flora drawing-tool picker from the kTools table: one DrawingToolButton per row,
 * stacked in table order, then a framed caption naming the active tool. A click writes the tool to
 * the SpecimenProvider, and refresh reads the tool and the current specimen back from the store to
 * restyle every button, so the store holds the choice, not the buttons. Buttons and table rows are
 * paired by index. retranslate fills the language-dependent texts and ends in a refresh.
 */
#include "DrawingToolSelector.h"

#include "DrawingToolButton.h"
#include "base/Messages.h"
#include "base/widgets/Notice.h"
#include "base/widgets/Theme.h"
#include "base/widgets/ThemedLabel.h"
#include "specimens/SpecimenProvider.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace duvuved {

namespace {

struct ToolEntry
{
    DrawingTool tool;
    // Lowercase part used in object names such as floraTool_circle and in message keys such as
    // section.floraTools.circle.name.
    const char *key;
    const char *glyph;
};

// In the order the tools are offered.
const ToolEntry kTools[] = {
    {DrawingTool::Freehand, "freehand", "brush"},
    {DrawingTool::Polygon, "polygon", "polyline"},
    {DrawingTool::Circle, "circle", "radio_button_unchecked"},
    {DrawingTool::Rectangle, "rectangle", "crop_free"},
};

} // namespace

DrawingToolSelector::DrawingToolSelector(const Messages &messages, SpecimenProvider &specimens,
                                         QWidget *parent)
    : QWidget(parent), m_messages(messages), m_specimens(specimens),
      m_title(makeLabel(Theme::TextRole::SecondaryTitle, this)),
      m_needSpecies(new Notice(Severity::Info, Notice::Variant::Standard, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Theme::spacing);
    column->addWidget(m_title);
    column->addWidget(m_needSpecies);
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(0);
    // Buttons are appended only here and in kTools order, so m_buttons[i] belongs to kTools[i];
    // button(), refresh and retranslate index both lists with the same i.
    for (const ToolEntry &entry : kTools) {
        auto *button = new DrawingToolButton(QString::fromLatin1(entry.glyph), this);
        button->setObjectName(QStringLiteral("floraTool_%1").arg(QLatin1String(entry.key)));
        const DrawingTool tool = entry.tool;
        // Choosing the current tool again keeps it.
        connect(button, &DrawingToolButton::clicked, this, [this, tool] {
            // The refresh that follows re-applies the checked state and the ✓ mark from the store
            // after the click, whether or not the store reports a change.
            m_specimens.setDrawingTool(tool);
            refresh();
        });
        buttons->addWidget(button);
        m_buttons.append(button);
    }
    column->addLayout(buttons);
    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("floraActiveTool"));
    box->setStyleSheet(QStringLiteral("#floraActiveTool { background: #f5f5f5; border: 1px solid "
                                      "#e0e0e0; border-radius: 4px; }"));
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(12, 12, 12, 12);
    m_active = makeLabel(Theme::TextRole::Caption, box);
    m_active->setTextFormat(Qt::RichText);
    m_active->setWordWrap(true);
    boxColumn->addWidget(m_active);
    column->addWidget(box);

    connect(&m_specimens, &SpecimenProvider::drawingToolChanged, this,
            &DrawingToolSelector::refresh);
    connect(&m_specimens, &SpecimenProvider::currentSpecimenChanged, this,
            &DrawingToolSelector::refresh);
    // Sets subtitles and tooltips and, through its refresh, the names, marks and enabled state;
    // until then the buttons carry only their glyphs.
    retranslate();
}

DrawingToolButton *DrawingToolSelector::button(DrawingTool tool) const
{
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        if (kTools[i].tool == tool)
            return m_buttons.at(i);
    return nullptr;
}

QString DrawingToolSelector::toolText(DrawingTool tool, const char *field) const
{
    for (const ToolEntry &entry : kTools)
        if (entry.tool == tool)
            return m_messages.text(QStringLiteral("section.floraTools.%1.%2")
                                       .arg(QLatin1String(entry.key), QLatin1String(field)));
    return {};
}

void DrawingToolSelector::refresh()
{
    const std::optional<SpecimenTemplate> &current = m_specimens.currentSpecimen();
    // Tools are usable only with a current specimen whose type is "flora" and whose species name
    // is not empty; otherwise every button is disabled and the notice is shown.
    const bool enabled =
        current && current->type == QLatin1String("flora") && !current->speciesName.isEmpty();
    const DrawingTool active = m_specimens.drawingTool();
    m_needSpecies->setVisible(!enabled);
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        DrawingToolButton *button = m_buttons.at(i);
        const DrawingTool tool = kTools[i].tool;
        const QString name = toolText(tool, "name");
        button->setText(tool == active ? name + QStringLiteral(" ✓") : name);
        button->setChecked(tool == active);
        button->setEnabled(enabled);
    }
    // The caption is rich text, so the message with the tool name in placeholder 0 and the
    // description are each escaped before going into the bold line and the line under it.
    m_active->setText(QStringLiteral("<b>%1</b><br>%2")
                          .arg(m_messages
                                   .text(QStringLiteral("section.floraTools.active"),
                                         {{QStringLiteral("0"), toolText(active, "name")}})
                                   .toHtmlEscaped(),
                               toolText(active, "description").toHtmlEscaped()));
}

void DrawingToolSelector::retranslate()
{
    m_title->setText(m_messages.text(QStringLiteral("section.floraTools.title")));
    m_needSpecies->setText(m_messages.text(QStringLiteral("section.floraTools.needSpecies")));
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        m_buttons.at(i)->setSubtitle(toolText(kTools[i].tool, "subtitle"));
        m_buttons.at(i)->setToolTip(toolText(kTools[i].tool, "tooltip"));
    }
    refresh();
}

} // namespace duvuved
