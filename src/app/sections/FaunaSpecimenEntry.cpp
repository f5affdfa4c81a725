/*
 * Shows one fauna species entry: species and group name, a count chip, a delete button and a chip
 * row with one chip per specimen, labelled by its ROI index. Both delete actions are only
 * forwarded as signals; the widget keeps a copy of the entry for retranslate and paints an
 * optional divider at its top edge.
 */
#include "FaunaSpecimenEntry.h"

#include "SpecimenChipRow.h"
#include "base/Messages.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Chip.h"
#include "base/widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace duvuved {

FaunaSpecimenEntry::FaunaSpecimenEntry(const Messages &messages, QWidget *parent)
    : QWidget(parent), m_messages(messages), m_name(makeLabel(Theme::TextRole::Body, this)),
      m_group(makeLabel(Theme::TextRole::Secondary, this)), m_count(new Chip(this)),
      m_delete(new ActionButton(ActionButton::Variant::Text, Theme::error, QStringLiteral("delete"),
                                this)),
      m_chips(new SpecimenChipRow(this))
{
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
    m_count->setChipHeight(24);
    m_count->setFontPixelSize(13);
    first->addWidget(m_count, 0, Qt::AlignVCenter);
    m_delete->setButtonSize(ActionButton::Size::Small);
    first->addWidget(m_delete, 0, Qt::AlignVCenter);
    column->addLayout(first);
    column->addWidget(m_chips);

    // The entry and chip-row deletes are re-emitted unchanged; acting on them is left to whoever
    // listens.
    connect(m_delete, &ActionButton::clicked, this, &FaunaSpecimenEntry::deleteEntryRequested);
    connect(m_chips, &SpecimenChipRow::deleteRequested, this,
            &FaunaSpecimenEntry::deleteSpecimenRequested);
    retranslate();
}

void FaunaSpecimenEntry::setEntry(const FaunaSpeciesEntry &entry, const QString &groupName)
{
    m_entry = entry;
    m_name->setText(entry.speciesName());
    m_group->setText(groupName);
    QList<SpecimenChipRow::Item> items;
    items.reserve(entry.specimens.size());
    for (const Specimen &specimen : entry.specimens)
        items.append({specimen.id, QString::number(specimen.roiIndex), QString()});
    m_chips->setItems(items);
    // retranslate reads the stored entry's abundance, so it runs after m_entry is replaced to
    // update the count chip.
    retranslate();
}

void FaunaSpecimenEntry::setDivider(bool divider)
{
    // Skipping an unchanged value avoids a needless repaint.
    if (divider == m_divider)
        return;
    m_divider = divider;
    update();
}

void FaunaSpecimenEntry::retranslate()
{
    m_count->setText(m_messages.text(QStringLiteral("section.faunaSpecimens.individuals"),
                                     {{QStringLiteral("count"), m_entry.abundance}}));
    const QString deleteText =
        m_messages.text(QStringLiteral("section.faunaSpecimens.deleteEntry"));
    m_delete->setToolTip(deleteText);
    m_delete->setAccessibleName(deleteText);
}

void FaunaSpecimenEntry::paintEvent(QPaintEvent *)
{
    if (!m_divider)
        return;
    QPainter painter(this);
    // A 1-pixel line across the full width at the top edge.
    painter.fillRect(QRect(0, 0, width(), 1), Theme::divider);
}

} // namespace duvuved
