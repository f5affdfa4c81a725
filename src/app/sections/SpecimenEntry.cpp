/*
 * Shows one species entry: a column with the species and group names, a total chip, a delete
 * button, and a chip row for the specimens. setEntry stores the entry and the crossing set and
 * then calls retranslate, so new data and a language change take the same path through
 * refreshChips and the total text. Both delete actions are only re-emitted as signals, and the
 * entry removes nothing itself. The optional divider is painted as a 1-pixel line along the top
 * edge.
 */
#include "SpecimenEntry.h"

#include "SpecimenChipRow.h"
#include "SpecimenKind.h"
#include "base/Messages.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Chip.h"
#include "base/widgets/ThemedLabel.h"
#include "specimens/flora/FloraAreaText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace duvuved {

SpecimenEntry::SpecimenEntry(const SpecimenKind &kind, const Messages &messages, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_messages(messages),
      m_name(makeLabel(Theme::TextRole::Body, this)),
      m_group(makeLabel(Theme::TextRole::Secondary, this)), m_total(new Chip(this)),
      m_delete(new ActionButton(ActionButton::Variant::Text, Theme::error, QStringLiteral("delete"),
                                this)),
      m_chips(new SpecimenChipRow(this))
{
    setObjectName(kind.objectName(u"Entry"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(6);
    auto *first = new QHBoxLayout;
    first->setSpacing(Theme::spacing);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(m_name);
    names->addWidget(m_group);
    first->addLayout(names, 1);
    if (kind.measuresArea())
        m_total->setColor(Theme::success);
    m_total->setChipHeight(24);
    m_total->setFontPixelSize(13);
    first->addWidget(m_total, 0, Qt::AlignVCenter);
    m_delete->setButtonSize(ActionButton::Size::Small);
    first->addWidget(m_delete, 0, Qt::AlignVCenter);
    column->addLayout(first);
    column->addWidget(m_chips);

    // Both signals are forwarded signal to signal, so the owner decides what a deletion does.
    connect(m_delete, &ActionButton::clicked, this, &SpecimenEntry::deleteEntryRequested);
    connect(m_chips, &SpecimenChipRow::deleteRequested, this,
            &SpecimenEntry::deleteSpecimenRequested);
    // The first texts are set for the still-empty entry.
    retranslate();
}

void SpecimenEntry::setEntry(const SpeciesEntry &entry, const QString &groupName,
                             const QSet<QString> &crossing)
{
    m_entry = entry;
    // The crossing set is kept so that later retranslations can rebuild the warnings.
    m_crossing = crossing;
    m_name->setText(entry.speciesName());
    m_group->setText(groupName);
    retranslate();
}

void SpecimenEntry::refreshChips()
{
    // A marker's chip reads its number; an outline's its area and number, with a warning when
    // the outline crosses itself, as its area is then not to be trusted.
    const bool area = m_kind.measuresArea();
    // The warning text is looked up once per rebuild and stays empty for markers.
    const QString warning = area ? m_messages.text(m_kind.specimensKey(u"crossing")) : QString();
    QList<SpecimenChipRow::Item> items;
    items.reserve(m_entry.specimens.size());
    for (const Specimen &specimen : m_entry.specimens) {
        const QString number = QString::number(specimen.roiIndex);
        if (!area)
            items.append({specimen.id, number, QString()});
        else
            items.append({specimen.id,
                          QStringLiteral("%1 (%2)").arg(floraAreaText(specimen.area), number),
                          m_crossing.contains(specimen.id) ? warning : QString()});
    }
    // Only a changed list reaches setItems, so an unchanged row keeps its layout and hover.
    if (items != m_chips->items())
        m_chips->setItems(items);
}

void SpecimenEntry::setDivider(bool divider)
{
    // An unchanged flag causes no repaint.
    if (divider == m_divider)
        return;
    m_divider = divider;
    update();
}

void SpecimenEntry::retranslate()
{
    refreshChips();
    // Area kinds show the summed area; markers show the individuals message with the entry's
    // abundance as "count".
    m_total->setText(m_kind.measuresArea()
                         ? floraAreaText(m_entry.totalArea)
                         : m_messages.text(m_kind.specimensKey(u"individuals"),
                                           {{QStringLiteral("count"), m_entry.abundance}}));
    const QString deleteText = m_messages.text(m_kind.specimensKey(u"deleteEntry"));
    // The button's tooltip and accessible name take the same translated text.
    m_delete->setToolTip(deleteText);
    m_delete->setAccessibleName(deleteText);
}

void SpecimenEntry::paintEvent(QPaintEvent *)
{
    // Without a divider nothing is painted here; the child widgets paint themselves.
    if (!m_divider)
        return;
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), 1), Theme::divider);
}

} // namespace duvuved
