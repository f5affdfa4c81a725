/*
 * Lets the user pick a fauna group and one of its species and mirrors that choice, kept in the
 * SpecimenProvider, back on screen. The two select fields only write ids to the store; every store
 * or catalog change reruns refresh, which reads the ids back, rebuilds the species list for the
 * chosen group, names both in a notice once both are set and shows the template the store holds.
 * refresh tracks whether both are chosen and emits headingChanged only when that flips, so
 * heading() can report completion. retranslate sets every text and then refreshes.
 */
#include "FaunaSpeciesSection.h"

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
    // A 32 by 32 pixmap at device pixel ratio 2 is 16 by 16 logical pixels; the 15-wide circle
    // inset by 0.5 keeps its 0.5-wide outline inside that area.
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

// "<b>Label</b> value", both escaped.
QString boldLead(const QString &label, const QString &value)
{
    // Both parts are escaped because the target labels render rich text; a name containing "<"
    // would otherwise be read as markup.
    return QStringLiteral("<b>%1</b> %2").arg(label.toHtmlEscaped(), value.toHtmlEscaped());
}

} // namespace

FaunaSpeciesSection::FaunaSpeciesSection(const Messages &messages, SpeciesProvider &species,
                                         SpecimenProvider &specimens, QWidget *parent)
    : SectionBody(parent), m_messages(messages), m_species(species), m_specimens(specimens),
      m_heading(makeLabel(Theme::TextRole::Body, this)), m_group(new SelectField(this)),
      m_speciesField(new SelectField(this)),
      m_ready(new Notice(Severity::Success, Notice::Variant::Standard, this)),
      m_current(new QFrame(this)),
      m_currentTitle(makeLabel(Theme::TextRole::SecondaryTitle, m_current)),
      m_currentGroup(makeLabel(Theme::TextRole::Secondary, m_current)),
      m_currentSpecies(makeLabel(Theme::TextRole::Secondary, m_current))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    m_group->setObjectName(QStringLiteral("faunaGroup"));
    m_speciesField->setObjectName(QStringLiteral("faunaSpecies"));
    m_current->setObjectName(QStringLiteral("faunaCurrentSelection"));
    m_current->setStyleSheet(
        QStringLiteral("#faunaCurrentSelection { background: #f5f5f5; border-radius: 4px; }"));
    // These two show boldLead output, so they must parse the HTML rather than print the tags.
    for (QLabel *label : {m_currentGroup, m_currentSpecies})
        label->setTextFormat(Qt::RichText);
    auto *box = new QVBoxLayout(m_current);
    box->setContentsMargins(16, 16, 16, 16);
    box->setSpacing(4);
    box->addWidget(m_currentTitle);
    box->addWidget(m_currentGroup);
    box->addWidget(m_currentSpecies);
    column->addWidget(m_heading);
    column->addWidget(m_group);
    column->addWidget(m_speciesField);
    column->addWidget(m_ready);
    column->addWidget(m_current);

    connect(m_group, &SelectField::chosen, this, [this](const QString &id) {
        // The species first, so no template is ever made of the new group and the old species.
        m_specimens.setSelectedSpeciesId(std::nullopt);
        m_specimens.setSelectedGroupId(id);
    });
    connect(m_speciesField, &SelectField::chosen, this,
            [this](const QString &id) { m_specimens.setSelectedSpeciesId(id); });
    // Groups are rebuilt before refresh, so the selected group id is applied to the new entries
    // and the species list is rebuilt for it.
    connect(&m_species, &SpeciesProvider::catalogChanged, this, [this] {
        refreshGroups();
        refresh();
    });
    connect(&m_specimens, &SpecimenProvider::selectedGroupIdChanged, this,
            &FaunaSpeciesSection::refresh);
    connect(&m_specimens, &SpecimenProvider::selectedSpeciesIdChanged, this,
            &FaunaSpeciesSection::refresh);
    connect(&m_specimens, &SpecimenProvider::currentSpecimenChanged, this,
            &FaunaSpeciesSection::refresh);
    retranslate();
}

bool FaunaSpeciesSection::bothChosen() const
{
    return m_specimens.selectedGroupId().has_value() && m_specimens.selectedSpeciesId().has_value();
}

SectionHeading FaunaSpeciesSection::heading() const
{
    SectionHeading heading;
    heading.title = m_messages.text(QStringLiteral("section.faunaSpecies.title"));
    heading.glyph = QStringLiteral("gps_fixed");
    heading.completed = bothChosen();
    if (!heading.completed)
        heading.iconColor = Theme::textSecondary;
    return heading;
}

void FaunaSpeciesSection::refreshGroups()
{
    m_group->clear();
    // Groups without an id get no entry, since an entry is chosen and written to the store by its
    // id.
    for (const SpeciesGroup &group : m_species.getFaunaGroups())
        if (group.id)
            m_group->addEntry(*group.id, group.name, swatch(group.color));
}

void FaunaSpeciesSection::refreshSpecies()
{
    m_speciesField->clear();
    const std::optional<QString> &groupId = m_specimens.selectedGroupId();
    // With no group chosen the species list stays empty; refresh also hides the field.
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

void FaunaSpeciesSection::refresh()
{
    const std::optional<QString> &groupId = m_specimens.selectedGroupId();
    const std::optional<QString> &speciesId = m_specimens.selectedSpeciesId();
    m_group->setValue(groupId);
    // The species list is rebuilt from scratch on each refresh, so the chosen species id is
    // applied after the rebuild.
    refreshSpecies();
    m_speciesField->setValue(speciesId);
    // Hidden until a group is chosen, and also when that group has no species with an id.
    m_speciesField->setVisible(groupId && m_speciesField->count() > 0);

    if (groupId && speciesId) {
        const std::optional<Species> species = m_species.getSpeciesById(*speciesId);
        const std::optional<SpeciesGroup> group = m_species.getGroupById(*groupId);
        // A name the catalog cannot resolve is passed as an empty string rather than left out.
        m_ready->setRichText(
            m_messages.richText(QStringLiteral("section.faunaSpecies.ready"),
                                {{QStringLiteral("0"), species ? species->name : QString()},
                                 {QStringLiteral("1"), group ? group->name : QString()}}));
    }
    m_ready->setVisible(groupId && speciesId);

    const std::optional<SpecimenTemplate> &current = m_specimens.currentSpecimen();
    // The labels keep their last text while the box is hidden, since the box is shown only with a
    // current template.
    if (current) {
        m_currentGroup->setText(boldLead(
            m_messages.text(QStringLiteral("section.faunaSpecies.current.group")), current->group));
        m_currentSpecies->setText(
            boldLead(m_messages.text(QStringLiteral("section.faunaSpecies.current.species")),
                     current->speciesName));
    }
    m_current->setVisible(current.has_value());

    const bool chosen = bothChosen();
    // m_shownChosen starts false, so the first refresh with both ids set emits headingChanged,
    // while repeated refreshes without a change emit nothing.
    if (chosen != m_shownChosen) {
        m_shownChosen = chosen;
        Q_EMIT headingChanged();
    }
}

void FaunaSpeciesSection::retranslate()
{
    m_heading->setText(m_messages.text(QStringLiteral("section.faunaSpecies.heading")));
    m_group->setLabel(m_messages.text(QStringLiteral("section.faunaSpecies.group")));
    m_speciesField->setLabel(m_messages.text(QStringLiteral("section.faunaSpecies.species")));
    m_currentTitle->setText(m_messages.text(QStringLiteral("section.faunaSpecies.current")));
    refreshGroups();
    refresh();
    // Emitted regardless of m_shownChosen because the heading's title text changes with the
    // language.
    Q_EMIT headingChanged();
}

void FaunaSpeciesSection::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    SectionBody::changeEvent(event);
}

} // namespace duvuved
