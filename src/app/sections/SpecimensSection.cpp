/*
 * Keeps a column of SpecimenEntry widgets in step with the provider's specimens. rebuild groups
 * the specimens of the kind into species entries, trims or grows the widget list to match, and
 * resets only those entries whose data or group name changed. It runs once on construction and
 * again on every specimens or catalog change. Deletions only change the provider, inside a batch,
 * and never edit the widgets directly. headingChanged is emitted when the specimen count differs
 * from the last one shown, and on each language change.
 */
#include "SpecimensSection.h"

#include "SpecimenEntry.h"
#include "SpecimenKind.h"
#include "base/Messages.h"
#include "base/widgets/Theme.h"
#include "base/widgets/ThemedLabel.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpeciesEntry.h"
#include "specimens/SpecimenProvider.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace duvuved {

SpecimensSection::SpecimensSection(SpecimenType type, const Messages &messages,
                                   SpeciesProvider &species, SpecimenProvider &specimens,
                                   QWidget *parent)
    : SectionBody(parent), m_kind(SpecimenKind::of(type)), m_messages(messages), m_species(species),
      m_specimens(specimens), m_empty(makeLabel(Theme::TextRole::Secondary, this))
{
    setObjectName(m_kind.objectName(u"SpecimensSection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setObjectName(m_kind.objectName(u"SpecimensEmpty"));
    column->addWidget(m_empty);
    m_list = new QVBoxLayout;
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    column->addLayout(m_list);

    connect(&m_specimens, &SpecimenProvider::specimensChanged, this, &SpecimensSection::rebuild);
    connect(&m_species, &SpeciesProvider::catalogChanged, this, &SpecimensSection::rebuild);
    rebuild();
    m_empty->setText(m_messages.text(m_kind.specimensKey(u"empty")));
}

SectionHeading SpecimensSection::heading() const
{
    // The count comes from the provider for the kind, not from the number of entries: three
    // specimens of one species make one entry and a count of three.
    const int shown = count();
    SectionHeading heading;
    heading.title = m_messages.text(m_kind.specimensKey(u"title"));
    heading.glyph = m_kind.glyph;
    // The icon turns to the success colour only once specimens exist.
    if (shown > 0)
        heading.iconColor = Theme::success;
    heading.count = shown;
    return heading;
}

int SpecimensSection::count() const
{
    return m_specimens.specimenCount(m_kind.type);
}

SpecimenEntry *SpecimensSection::addEntry()
{
    auto *widget = new SpecimenEntry(m_kind, m_messages, this);
    connect(widget, &SpecimenEntry::deleteEntryRequested, this,
            [this, widget] { removeEntry(widget->entry().ids()); });
    connect(widget, &SpecimenEntry::deleteSpecimenRequested, this,
            &SpecimensSection::removeSpecimen);
    m_list->addWidget(widget);
    m_entries.append(widget);
    return widget;
}

void SpecimensSection::rebuild()
{
    const QList<SpeciesEntry> entries =
        SpeciesEntry::fromSpecimens(m_specimens.specimens(), m_kind.type);
    // For area kinds the crossing record is given the current specimens before any entry asks it
    // about one.
    if (m_kind.measuresArea())
        m_crossings.keepOnly(m_specimens.specimens());
    while (m_entries.size() > entries.size())
        delete m_entries.takeLast();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const SpeciesEntry &entry = entries.at(i);
        SpecimenEntry *widget = i < m_entries.size() ? m_entries.at(i) : addEntry();
        // The catalog's name for the group, else the name recorded with the specimen.
        const Specimen &first = entry.specimens.first();
        const std::optional<SpeciesGroup> group = m_species.getGroupById(first.groupId);
        const QString groupName = group ? group->name : first.group;
        // The divider is set before the skip check, so a widget that moves to index 0 loses its
        // line even when its entry is unchanged.
        widget->setDivider(i > 0);
        // An entry whose data and group name are unchanged is left as is, which keeps its chips
        // and hover.
        if (widget->entry() == entry && widget->groupLabel()->text() == groupName)
            continue;
        // Outlines that cross themselves: their area is not to be trusted.
        QSet<QString> crossing;
        if (m_kind.measuresArea())
            for (const Specimen &specimen : entry.specimens)
                if (m_crossings.crossingOf(specimen))
                    crossing.insert(specimen.id);
        widget->setEntry(entry, groupName, crossing);
    }
    m_empty->setVisible(entries.isEmpty());
    const int shown = count();
    // m_shownCount starts at -1, so the first rebuild always emits.
    if (shown != m_shownCount) {
        m_shownCount = shown;
        Q_EMIT headingChanged();
    }
}

void SpecimensSection::removeEntry(const QStringList &ids)
{
    // One undo step for the whole entry.
    m_specimens.beginBatchUpdate();
    for (const QString &id : ids)
        m_specimens.removeSpecimen(id);
    m_specimens.endBatchUpdate();
}

void SpecimensSection::removeSpecimen(const QString &id)
{
    // A single specimen goes through a batch just as a whole entry does.
    m_specimens.beginBatchUpdate();
    m_specimens.removeSpecimen(id);
    m_specimens.endBatchUpdate();
}

void SpecimensSection::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_empty->setText(m_messages.text(m_kind.specimensKey(u"empty")));
        // Entries rebuild their chip labels, totals and tooltips in the new language; the heading
        // is re-emitted because its title is translated.
        for (SpecimenEntry *entry : std::as_const(m_entries))
            entry->retranslate();
        Q_EMIT headingChanged();
    }
    SectionBody::changeEvent(event);
}

} // namespace duvuved
