/*
 * Builds the Species section body for one specimen kind: a heading, a group drop-down, a species
 * drop-down, and then either a current-specimen box for markers or calibration and choose notices,
 * a divider, drawing tools and instructions for area kinds. Choices made in the drop-downs are
 * written only into the SpecimenProvider. The fields are set back from the provider in refresh,
 * which its selection, specimen, calibration and catalog signals trigger. retranslate sets every
 * text, refills the groups and refreshes. It runs once from the constructor and again on each
 * language change. headingChanged is emitted whenever readiness flips.
 */
#include "SpeciesSection.h"

#include "CurrentSpecimenBox.h"
#include "DrawingInstructions.h"
#include "DrawingToolSelector.h"
#include "SpecimenKind.h"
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
    QPixmap pixmap(32, 32);
    // At ratio 2 the 32-pixel pixmap is 16 logical pixels; the 15-unit circle offset by 0.5 keeps
    // the half-pixel rim inside that square.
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

SpeciesSection::SpeciesSection(SpecimenType type, const Messages &messages,
                               SpeciesProvider &species, SpecimenProvider &specimens,
                               QWidget *parent)
    : SectionBody(parent), m_kind(SpecimenKind::of(type)), m_messages(messages), m_species(species),
      m_specimens(specimens), m_heading(makeLabel(m_kind.speciesHeadingRole, this)),
      m_group(new SelectField(this)), m_speciesField(new SelectField(this)),
      m_ready(new Notice(Severity::Success, Notice::Variant::Standard, this))
{
    setObjectName(m_kind.objectName(u"SpeciesSection"));
    m_group->setObjectName(m_kind.objectName(u"Group"));
    m_speciesField->setObjectName(m_kind.objectName(u"Species"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(m_heading);
    column->addWidget(m_group);
    column->addWidget(m_speciesField);
    // Area kinds build the outline parts and leave m_current null, while markers build m_current
    // and leave the outline parts null; every later use checks measuresArea() or m_current first.
    if (m_kind.measuresArea()) {
        addOutlineParts(messages, specimens);
        // This list sets the top-to-bottom order of the outline parts in the column.
        for (QWidget *widget : std::initializer_list<QWidget *>{m_calibration, m_choose, m_ready,
                                                                m_divider, m_tools, m_instructions})
            column->addWidget(widget);
    } else {
        m_current = new CurrentSpecimenBox(m_kind, messages, this);
        column->addWidget(m_ready);
        column->addWidget(m_current);
    }

    connect(m_group, &SelectField::chosen, this, [this](const QString &id) {
        // The species first, so no template is ever made of the new group and the old species.
        m_specimens.setSelectedSpeciesId(std::nullopt);
        m_specimens.setSelectedGroupId(id);
    });
    connect(m_speciesField, &SelectField::chosen, this,
            [this](const QString &id) { m_specimens.setSelectedSpeciesId(id); });
    // Groups are refilled before refresh so that setValue can find the selected group among the
    // new entries.
    connect(&m_species, &SpeciesProvider::catalogChanged, this, [this] {
        refreshGroups();
        refresh();
    });
    for (auto signal :
         {&SpecimenProvider::selectedGroupIdChanged, &SpecimenProvider::selectedSpeciesIdChanged})
        connect(&m_specimens, signal, this, &SpeciesSection::refresh);
    connect(&m_specimens, &SpecimenProvider::currentSpecimenChanged, this,
            &SpeciesSection::refresh);
    // Only area kinds follow the scale, since only their readiness depends on calibration.
    if (m_kind.measuresArea())
        connect(&m_specimens, &SpecimenProvider::scaleCalibrationChanged, this,
                &SpeciesSection::refresh);
    // Besides setting texts, this performs the first refreshGroups and refresh, so the fields show
    // the provider's current selection from the start.
    retranslate();
}

void SpeciesSection::addOutlineParts(const Messages &messages, SpecimenProvider &specimens)
{
    m_calibration = new Notice(Severity::Warning, Notice::Variant::Standard, this);
    m_choose = new Notice(Severity::Info, Notice::Variant::Standard, this);
    m_divider = new QFrame(this);
    m_divider->setFrameShape(QFrame::HLine);
    m_divider->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
    m_tools = new DrawingToolSelector(messages, specimens, this);
    m_instructions = new DrawingInstructions(m_kind, messages, this);
}

bool SpeciesSection::chosen() const
{
    // Both ids must be set: a group alone is not a choice.
    return m_specimens.selectedGroupId().has_value() && m_specimens.selectedSpeciesId().has_value();
}

bool SpeciesSection::ready() const
{
    // An outline's area is measured through the scale, so outlines wait for its calibration.
    return chosen() && (!m_kind.measuresArea() || m_specimens.scaleCalibration().isCalibrated);
}

SectionHeading SpeciesSection::heading() const
{
    SectionHeading heading;
    heading.title = m_messages.text(m_kind.speciesKey(u"title"));
    heading.glyph = m_kind.glyph;
    heading.completed = ready();
    // Only the incomplete state overrides the icon colour; a completed heading keeps the default.
    if (!heading.completed)
        heading.iconColor = Theme::textSecondary;
    return heading;
}

void SpeciesSection::refreshGroups()
{
    m_group->clear();
    for (const SpeciesGroup &group : m_species.getGroupsOfType(m_kind.groupType))
        if (group.id)
            m_group->addEntry(*group.id, group.name, swatch(group.color));
}

void SpeciesSection::refreshSpecies()
{
    // The list is cleared before the group check, so clearing the group also leaves the species
    // list empty.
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

void SpeciesSection::refresh()
{
    const std::optional<QString> &groupId = m_specimens.selectedGroupId();
    const std::optional<QString> &speciesId = m_specimens.selectedSpeciesId();
    // The order matters: the species list is rebuilt for the current group before its value is
    // set, otherwise setValue would look for the species among the old group's entries.
    m_group->setValue(groupId);
    refreshSpecies();
    m_speciesField->setValue(speciesId);
    // The field is hidden while no group is chosen; with a group, fauna shows it only if that
    // group has species, while flora shows it even for an empty group.
    m_speciesField->setVisible(groupId &&
                               (m_kind.speciesFieldWhenEmpty || m_speciesField->count() > 0));

    const bool isReady = ready();
    if (isReady) {
        // ready() implies chosen(), so both optionals hold values here; a name missing from the
        // catalog falls back to an empty string.
        const std::optional<Species> species = m_species.getSpeciesById(*speciesId);
        const std::optional<SpeciesGroup> group = m_species.getGroupById(*groupId);
        // Placeholder "0" takes the species name and "1" the group name.
        m_ready->setRichText(
            m_messages.richText(m_kind.speciesKey(u"ready"),
                                {{QStringLiteral("0"), species ? species->name : QString()},
                                 {QStringLiteral("1"), group ? group->name : QString()}}));
    }
    m_ready->setVisible(isReady);

    if (m_current)
        m_current->showTemplate(m_specimens.currentSpecimen());
    if (m_kind.measuresArea()) {
        // Example: calibrated with no species chosen hides the calibration notice, shows the
        // choose notice and keeps the tools hidden until ready.
        const bool calibrated = m_specimens.scaleCalibration().isCalibrated;
        m_calibration->setVisible(!calibrated);
        m_choose->setVisible(calibrated && !chosen());
        for (QWidget *widget : std::initializer_list<QWidget *>{m_divider, m_tools, m_instructions})
            widget->setVisible(isReady);
    }

    // m_shownReady starts false, so the first time the section becomes ready it emits, and
    // repeated refreshes while ready do not.
    if (isReady != m_shownReady) {
        m_shownReady = isReady;
        Q_EMIT headingChanged();
    }
}

void SpeciesSection::retranslate()
{
    m_heading->setText(m_messages.text(m_kind.speciesKey(u"heading")));
    m_group->setLabel(m_messages.text(m_kind.speciesKey(u"group")));
    m_speciesField->setLabel(m_messages.text(m_kind.speciesKey(u"species")));
    if (m_current)
        m_current->retranslate();
    if (m_kind.measuresArea()) {
        m_calibration->setText(m_messages.text(m_kind.speciesKey(u"calibrationRequired")));
        m_choose->setText(m_messages.text(m_kind.speciesKey(u"choose")));
        m_instructions->retranslate();
        m_tools->retranslate();
    }
    // The refresh rebuilds the ready notice from messages, so it also follows the new language.
    refreshGroups();
    refresh();
    // Emitted unconditionally because the heading title is a translated text.
    Q_EMIT headingChanged();
}

void SpeciesSection::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // The base class still receives every change event, including the language change.
    SectionBody::changeEvent(event);
}

} // namespace duvuved
