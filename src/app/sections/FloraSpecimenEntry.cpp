/*
 * Builds and updates one species row of the flora specimen list. setEntry stores the entry and the
 * ids of self-crossing specimens, then retranslate rebuilds every text that depends on them: the
 * specimen chips, the total-area chip and the delete button's tooltip. Clicks are only passed on
 * as signals; the row never removes anything itself, so its owner decides what a delete does.
 */
#include "FloraSpecimenEntry.h"

#include "SpecimenChipRow.h"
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

FloraSpecimenEntry::FloraSpecimenEntry(const Messages &messages, QWidget *parent)
    : QWidget(parent), m_messages(messages), m_name(makeLabel(Theme::TextRole::Body, this)),
      m_group(makeLabel(Theme::TextRole::Secondary, this)), m_area(new Chip(this)),
      m_delete(new ActionButton(ActionButton::Variant::Text, Theme::error, QStringLiteral("delete"),
                                this)),
      m_chips(new SpecimenChipRow(this))
{
    // The top line holds the names column, which takes the spare width, then the area chip and the
    // delete button; the chip row sits below it.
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
    m_area->setColor(Theme::success);
    m_area->setChipHeight(24);
    m_area->setFontPixelSize(13);
    first->addWidget(m_area, 0, Qt::AlignVCenter);
    m_delete->setButtonSize(ActionButton::Size::Small);
    first->addWidget(m_delete, 0, Qt::AlignVCenter);
    column->addLayout(first);
    column->addWidget(m_chips);

    // Signal-to-signal connections: the clicks are passed on unchanged, the specimen id included.
    connect(m_delete, &ActionButton::clicked, this, &FloraSpecimenEntry::deleteEntryRequested);
    connect(m_chips, &SpecimenChipRow::deleteRequested, this,
            &FloraSpecimenEntry::deleteSpecimenRequested);
    // Fills the texts once, so a row shown before setEntry already has its tooltip and chips.
    retranslate();
}

void FloraSpecimenEntry::setEntry(const FloraSpeciesEntry &entry, const QString &groupName,
                                  const QSet<QString> &crossing)
{
    m_entry = entry;
    m_crossing = crossing;
    m_name->setText(entry.speciesName());
    m_group->setText(groupName);
    retranslate();
}

void FloraSpecimenEntry::refreshChips()
{
    const QString warning = m_messages.text(QStringLiteral("section.floraSpecimens.crossing"));
    QList<SpecimenChipRow::Item> items;
    // Each chip is labelled with the area and the specimen's region index, e.g. index 3 gives
    // "<area> (3)"; only specimens listed in m_crossing get the warning text.
    items.reserve(m_entry.specimens.size());
    for (const Specimen &specimen : m_entry.specimens)
        items.append(
            {specimen.id,
             QStringLiteral("%1 (%2)").arg(floraAreaText(specimen.area)).arg(specimen.roiIndex),
             m_crossing.contains(specimen.id) ? warning : QString()});
    // Comparing first leaves the chip row untouched when nothing changed, as on a rebuild with the
    // same specimens.
    if (items != m_chips->items())
        m_chips->setItems(items);
}

void FloraSpecimenEntry::setDivider(bool divider)
{
    // Repainting only on a real change keeps list rebuilds from repainting every row.
    if (divider == m_divider)
        return;
    m_divider = divider;
    update();
}

void FloraSpecimenEntry::retranslate()
{
    refreshChips();
    m_area->setText(floraAreaText(m_entry.totalArea));
    const QString deleteText =
        m_messages.text(QStringLiteral("section.floraSpecimens.deleteEntry"));
    m_delete->setToolTip(deleteText);
    m_delete->setAccessibleName(deleteText);
}

void FloraSpecimenEntry::paintEvent(QPaintEvent *)
{
    // Nothing is drawn without the divider; with it, a one-pixel line runs across the top edge.
    if (!m_divider)
        return;
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), 1), Theme::divider);
}

} // namespace duvuved
