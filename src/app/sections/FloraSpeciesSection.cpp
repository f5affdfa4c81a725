/*
 * Lets the user pick a flora group and species, and once the scale is calibrated and both are
 * chosen, shows the drawing tools with instructions. The select fields write ids to the
 * SpecimenProvider; catalog changes and four store signals rerun refresh, which reads the ids and
 * calibration back, rebuilds the species list and shows one of the calibration warning, the choose
 * notice or the ready block. refresh emits headingChanged only when readiness flips, and heading()
 * reports it as completion.
 */
#include "FloraSpeciesSection.h"

#include "DrawingToolSelector.h"
#include "base/Messages.h"
#include "base/PaintColor.h"
#include "base/widgets/KeyHint.h"
#include "base/widgets/Notice.h"
#include "base/widgets/SelectField.h"
#include "base/widgets/Theme.h"
#include "base/widgets/ThemedLabel.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace duvuved {

namespace {

// A round swatch of a group's colour.
QIcon swatch(const QString &color)
{
    // The 32 by 32 pixmap at ratio 2 is a 16 by 16 logical icon, with the 15-wide circle inset
    // half a pixel so its outline stays inside.
    QPixmap pixmap(32, 32);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 50), 0.5));
    painter.setBrush(paintColor(color));
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    return QIcon(pixmap);
}

} // namespace

FloraSpeciesSection::FloraSpeciesSection(const Messages &messages, SpeciesProvider &species,
                                         SpecimenProvider &specimens, QWidget *parent)
    : SectionBody(parent), m_messages(messages), m_species(species), m_specimens(specimens),
      m_heading(makeLabel(Theme::TextRole::SecondaryTitle, this)), m_group(new SelectField(this)),
      m_speciesField(new SelectField(this)),
      m_calibration(new Notice(Severity::Warning, Notice::Variant::Standard, this)),
      m_choose(new Notice(Severity::Info, Notice::Variant::Standard, this)),
      m_ready(new Notice(Severity::Success, Notice::Variant::Standard, this)),
      m_divider(new QFrame(this)), m_tools(new DrawingToolSelector(messages, specimens, this)),
      m_instructions(new QFrame(this)),
      m_instructionsText(makeLabel(Theme::TextRole::Secondary, m_instructions))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    m_group->setObjectName(QStringLiteral("floraGroup"));
    m_speciesField->setObjectName(QStringLiteral("floraSpecies"));
    m_divider->setFrameShape(QFrame::HLine);
    m_divider->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
    m_instructions->setObjectName(QStringLiteral("floraInstructions"));
    m_instructions->setStyleSheet(QStringLiteral(
        "#floraInstructions { background: rgba(46,125,50,0.08); border-radius: 4px; }"));
    m_instructionsText->setTextFormat(Qt::RichText);
    m_instructionsText->setWordWrap(true);
    auto *box = new QVBoxLayout(m_instructions);
    box->setContentsMargins(16, 16, 16, 16);
    box->addWidget(m_instructionsText);
    for (QWidget *widget :
         std::initializer_list<QWidget *>{m_heading, m_group, m_speciesField, m_calibration,
                                          m_choose, m_ready, m_divider, m_tools, m_instructions})
        column->addWidget(widget);

    connect(m_group, &SelectField::chosen, this, [this](const QString &id) {
        // The species first, so no template is ever made of the new group and the old species.
        m_specimens.setSelectedSpeciesId(std::nullopt);
        m_specimens.setSelectedGroupId(id);
    });
    connect(m_speciesField, &SelectField::chosen, this,
            [this](const QString &id) { m_specimens.setSelectedSpeciesId(id); });
    connect(&m_species, &SpeciesProvider::catalogChanged, this, [this] {
        refreshGroups();
        refresh();
    });
    // Either id change reruns refresh; with scaleCalibrationChanged below, every input of ready()
    // triggers a refresh.
    for (auto signal :
         {&SpecimenProvider::selectedGroupIdChanged, &SpecimenProvider::selectedSpeciesIdChanged})
        connect(&m_specimens, signal, this, &FloraSpeciesSection::refresh);
    connect(&m_specimens, &SpecimenProvider::currentSpecimenChanged, this,
            &FloraSpeciesSection::refresh);
    connect(&m_specimens, &SpecimenProvider::scaleCalibrationChanged, this,
            &FloraSpeciesSection::refresh);
    retranslate();
}

bool FloraSpeciesSection::chosen() const
{
    return m_specimens.selectedGroupId().has_value() && m_specimens.selectedSpeciesId().has_value();
}

bool FloraSpeciesSection::ready() const
{
    // Completion needs calibration on top of both ids, so choosing a species before calibrating
    // leaves the header incomplete.
    return chosen() && m_specimens.scaleCalibration().isCalibrated;
}

SectionHeading FloraSpeciesSection::heading() const
{
    SectionHeading heading;
    heading.title = m_messages.text(QStringLiteral("section.floraSpecies.title"));
    heading.glyph = QStringLiteral("highlight_alt");
    heading.completed = ready();
    if (!heading.completed)
        heading.iconColor = Theme::textSecondary;
    return heading;
}

void FloraSpeciesSection::refreshGroups()
{
    m_group->clear();
    for (const SpeciesGroup &group : m_species.getFloraGroups())
        if (group.id)
            m_group->addEntry(*group.id, group.name, swatch(group.color));
}

void FloraSpeciesSection::refreshSpecies()
{
    m_speciesField->clear();
    const std::optional<QString> &groupId = m_specimens.selectedGroupId();
    if (!groupId)
        return;
    // The first ten entries show the digit key that picks them.
    int position = 0;
    for (const Species &species : m_species.getSpeciesByGroupId(*groupId))
        if (species.id)
            m_speciesField->addEntry(
                *species.id, species.name,
                KeyHint::icon(KeyHint::text(position++), 18, devicePixelRatioF()));
}

void FloraSpeciesSection::refresh()
{
    const std::optional<QString> &groupId = m_specimens.selectedGroupId();
    const std::optional<QString> &speciesId = m_specimens.selectedSpeciesId();
    const bool calibrated = m_specimens.scaleCalibration().isCalibrated;
    m_group->setValue(groupId);
    refreshSpecies();
    // The species list was just rebuilt, so the chosen id is applied to the new entries.
    m_speciesField->setValue(speciesId);
    // Shown once a group is chosen, also when the group has no species.
    m_speciesField->setVisible(groupId.has_value());

    const bool isReady = ready();
    // Uncalibrated shows only the warning, even with nothing chosen; calibrated without both ids
    // shows the choose notice; calibrated with both shows the ready block.
    m_calibration->setVisible(!calibrated);
    m_choose->setVisible(calibrated && !chosen());
    if (isReady) {
        // isReady implies both ids are set, so speciesId can be dereferenced; a species the
        // catalog does not have is named as an empty string.
        const std::optional<Species> species = m_species.getSpeciesById(*speciesId);
        m_ready->setRichText(
            m_messages.richText(QStringLiteral("section.floraSpecies.ready"),
                                {{QStringLiteral("0"), species ? species->name : QString()}}));
    }
    for (QWidget *widget :
         std::initializer_list<QWidget *>{m_ready, m_divider, m_tools, m_instructions})
        widget->setVisible(isReady);

    // m_shownReady starts false, so the header is told only when readiness actually flips, e.g.
    // when calibration is cleared while a species is chosen.
    if (isReady != m_shownReady) {
        m_shownReady = isReady;
        Q_EMIT headingChanged();
    }
}

void FloraSpeciesSection::retranslate()
{
    m_heading->setText(m_messages.text(QStringLiteral("section.floraSpecies.heading")));
    m_group->setLabel(m_messages.text(QStringLiteral("section.floraSpecies.group")));
    m_speciesField->setLabel(m_messages.text(QStringLiteral("section.floraSpecies.species")));
    m_calibration->setText(
        m_messages.text(QStringLiteral("section.floraSpecies.calibrationRequired")));
    m_choose->setText(m_messages.text(QStringLiteral("section.floraSpecies.choose")));
    // The instructions are one rich-text block: the bold title, then steps 1 to 4, then the edit
    // and segment lines, each escaped and separated by <br>.
    QString instructions =
        QStringLiteral("<b>%1</b>")
            .arg(m_messages.text(QStringLiteral("section.floraSpecies.instructions.title"))
                     .toHtmlEscaped());
    for (int i = 1; i <= 4; ++i)
        instructions +=
            QStringLiteral("<br>") +
            m_messages.text(QStringLiteral("section.floraSpecies.instructions.%1").arg(i))
                .toHtmlEscaped();
    for (const QString &line :
         {m_messages.text(QStringLiteral("section.floraSpecies.instructions.edit")),
          m_messages.text(QStringLiteral("section.floraSpecies.instructions.segment"))})
        instructions += QStringLiteral("<br>") + line.toHtmlEscaped();
    m_instructionsText->setText(instructions);
    // The selector handles no language change of its own, so its texts are renewed from here.
    m_tools->retranslate();
    refreshGroups();
    refresh();
    // Emitted unconditionally because the title changes with the language even when readiness does
    // not.
    Q_EMIT headingChanged();
}

void FloraSpeciesSection::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    SectionBody::changeEvent(event);
}

} // namespace duvuved
