/*
 * Shows the flora specimens grouped into species entries and keeps them in step with the specimen
 * and species providers. Any change in either provider runs rebuild, which regroups all specimens,
 * reuses the entry widgets by position, adds or deletes widgets at the end, and skips entries
 * whose content and group name are unchanged. Delete requests from the entries come back here and
 * go to the specimen provider inside a batch, whose change signal in turn runs rebuild. The
 * heading's count is announced again only when it differs from the count last announced.
 */
#include "FloraSpecimenList.h"

#include "FloraSpecimenEntry.h"
#include "base/Messages.h"
#include "base/widgets/Theme.h"
#include "base/widgets/ThemedLabel.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"
#include "specimens/flora/FloraSpeciesEntry.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace duvuved {

FloraSpecimenList::FloraSpecimenList(const Messages &messages, SpeciesProvider &species,
                                     SpecimenProvider &specimens, QWidget *parent)
    : SectionBody(parent), m_messages(messages), m_species(species), m_specimens(specimens),
      m_empty(makeLabel(Theme::TextRole::Secondary, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setObjectName(QStringLiteral("floraSpecimensEmpty"));
    column->addWidget(m_empty);
    m_list = new QVBoxLayout;
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    column->addLayout(m_list);

    // Catalog changes matter because the group name shown comes from the catalog.
    connect(&m_specimens, &SpecimenProvider::specimensChanged, this, &FloraSpecimenList::rebuild);
    connect(&m_species, &SpeciesProvider::catalogChanged, this, &FloraSpecimenList::rebuild);
    // The first rebuild always emits headingChanged, since m_shownCount starts at -1.
    rebuild();
    m_empty->setText(m_messages.text(QStringLiteral("section.floraSpecimens.empty")));
}

SectionHeading FloraSpecimenList::heading() const
{
    const int count = floraCount();
    SectionHeading heading;
    heading.title = m_messages.text(QStringLiteral("section.floraSpecimens.title"));
    heading.glyph = QStringLiteral("highlight_alt");
    if (count > 0)
        heading.iconColor = Theme::success;
    heading.count = count;
    return heading;
}

int FloraSpecimenList::floraCount() const
{
    return m_specimens.specimenCount(SpecimenType::Flora);
}

void FloraSpecimenList::rebuild()
{
    const QList<FloraSpeciesEntry> entries =
        FloraSpeciesEntry::fromSpecimens(m_specimens.specimens());
    // Drops crossing records for specimens that no longer exist.
    m_crossings.keepOnly(m_specimens.specimens());
    // Surplus widgets are deleted from the end; a deleted widget leaves its layout on its own.
    while (m_entries.size() > entries.size())
        delete m_entries.takeLast();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const FloraSpeciesEntry &entry = entries.at(i);
        // Entry i always goes to widget i, so a new widget is needed only when the list has grown
        // past the widgets it has.
        if (i == m_entries.size()) {
            auto *widget = new FloraSpecimenEntry(m_messages, this);
            widget->setObjectName(QStringLiteral("floraEntry"));
            connect(widget, &FloraSpecimenEntry::deleteEntryRequested, this,
                    [this, widget] { removeEntry(widget->entry().ids()); });
            connect(widget, &FloraSpecimenEntry::deleteSpecimenRequested, this,
                    &FloraSpecimenList::removeSpecimen);
            m_list->addWidget(widget);
            m_entries.append(widget);
        }
        FloraSpecimenEntry *widget = m_entries.at(i);
        // The catalog's name for the group, else the name recorded with the specimen.
        const Specimen &first = entry.specimens.first();
        const std::optional<SpeciesGroup> group = m_species.getGroupById(first.groupId);
        const QString groupName = group ? group->name : first.group;
        // The first entry gets no line above it.
        widget->setDivider(i > 0);
        // With the same entry and group name the widget is left as it is.
        if (widget->entry() == entry && widget->groupLabel()->text() == groupName)
            continue;
        // Outlines that cross themselves: their area is not to be trusted.
        QSet<QString> crossing;
        for (const Specimen &specimen : entry.specimens)
            if (m_crossings.crossingOf(specimen))
                crossing.insert(specimen.id);
        widget->setEntry(entry, groupName, crossing);
    }
    // The empty text shows exactly when there are no entries.
    m_empty->setVisible(entries.isEmpty());
    const int count = floraCount();
    if (count != m_shownCount) {
        m_shownCount = count;
        Q_EMIT headingChanged();
    }
}

void FloraSpecimenList::removeEntry(const QStringList &ids)
{
    // One undo step for the whole entry.
    m_specimens.beginBatchUpdate();
    // Each id is removed separately; the batch around the loop groups the removals.
    for (const QString &id : ids)
        m_specimens.removeSpecimen(id);
    m_specimens.endBatchUpdate();
}

void FloraSpecimenList::removeSpecimen(const QString &id)
{
    // A single chip's removal goes through a batch too, the same way as a whole entry.
    m_specimens.beginBatchUpdate();
    m_specimens.removeSpecimen(id);
    m_specimens.endBatchUpdate();
}

void FloraSpecimenList::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_empty->setText(m_messages.text(QStringLiteral("section.floraSpecimens.empty")));
        // Entries rebuild their chip and tooltip texts; the heading is announced again since its
        // title is translated.
        for (FloraSpecimenEntry *entry : std::as_const(m_entries))
            entry->retranslate();
        Q_EMIT headingChanged();
    }
    SectionBody::changeEvent(event);
}

} // namespace duvuved
