/*
 * Builds the two looks of a species-manager row. buildShown lays out the read-only look;
 * startEdited and then finishEdited lay out the edited look, and between those two calls the
 * subclass adds its own fields. Clicks on the row's buttons are passed on as the row's own
 * signals, which CatalogEditor::addRow connects to the tab's handlers. The button and field
 * pointers of a look that was never built stay null.
 */
#include "CatalogRow.h"

#include "ColorPicker.h"
#include "base/Messages.h"
#include "base/TextBounds.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Chip.h"
#include "base/widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace duvuved {

namespace {

// The layout is built with `row` as its parent, so it becomes the row's layout. Margins are
// Theme::spacing on every side; the gap between items is chosen by the caller.
QHBoxLayout *rowLayout(QWidget *row, int spacing)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(Theme::spacing, Theme::spacing, Theme::spacing, Theme::spacing);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

CatalogRow::CatalogRow(const QString &id, QWidget *parent) : QWidget(parent), m_id(id) {}

// The pixmap from colorDisc is shown in a label of fixed size, so the layout can neither stretch
// nor squeeze the disc.
QWidget *CatalogRow::disc(const QString &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(colorDisc(color, size));
    label->setFixedSize(size, size);
    return label;
}

void CatalogRow::buildShown(const Messages &messages, const QString &color, int discSize,
                            const QString &name, bool custom, const QString &secondLine,
                            QWidget *extra)
{
    // A shown row uses twice the theme spacing between its parts; an edited row uses single
    // spacing.
    QHBoxLayout *row = rowLayout(this, 2 * Theme::spacing);
    row->addWidget(disc(color, discSize, this));
    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    auto *nameLine = new QHBoxLayout;
    nameLine->setSpacing(Theme::spacing);
    QLabel *nameLabel = makeLabel(Theme::TextRole::Body, this);
    nameLabel->setText(name);
    // Word wrap is off, so a long name stays on one line; only the second line may wrap.
    nameLabel->setWordWrap(false);
    nameLine->addWidget(nameLabel);
    if (custom) {
        auto *chip = new Chip(messages.text(QStringLiteral("speciesManager.custom")), this);
        chip->setChipHeight(20);
        chip->setFontPixelSize(12);
        nameLine->addWidget(chip);
    }
    // The stretch after the name keeps the "Custom" chip next to the name instead of at the far
    // right.
    nameLine->addStretch(1);
    text->addLayout(nameLine);
    // With an empty second line no label is added, so only the name line appears.
    if (!secondLine.isEmpty()) {
        QLabel *second = makeLabel(Theme::TextRole::Secondary, this);
        second->setText(secondLine);
        second->setWordWrap(true);
        text->addWidget(second);
    }
    // The text column takes all the spare width, which pushes `extra`, edit and delete to the
    // right end.
    row->addLayout(text, 1);
    if (extra)
        row->addWidget(extra);
    m_edit = ActionButton::smallIcon(QStringLiteral("edit"), Theme::primary, this);
    m_delete = ActionButton::smallIcon(QStringLiteral("delete"), Theme::error, this);
    m_edit->setToolTip(messages.text(QStringLiteral("categoryManager.edit")));
    m_delete->setToolTip(messages.text(QStringLiteral("categoryManager.delete")));
    row->addWidget(m_edit);
    row->addWidget(m_delete);
    // Each button's clicked signal is connected straight to one of the row's signals, so a click
    // is passed on unchanged.
    connect(m_edit, &ActionButton::clicked, this, &CatalogRow::editRequested);
    connect(m_delete, &ActionButton::clicked, this, &CatalogRow::deleteRequested);
}

QHBoxLayout *CatalogRow::startEdited(const Messages &messages, const QString &name,
                                     const QString &placeholderKey, QWidget *disc)
{
    QHBoxLayout *row = rowLayout(this, Theme::spacing);
    // When `disc` is given it comes before the name field; the field gets stretch 2 against the
    // fields the subclass adds later.
    if (disc)
        row->addWidget(disc);
    m_name = new QLineEdit(name, this);
    m_name->setMaxLength(int(kMaxNameLength));
    m_name->setPlaceholderText(messages.text(placeholderKey));
    m_name->setInputMethodHints(Qt::ImhNoPredictiveText);
    row->addWidget(m_name, 2);
    return row;
}

void CatalogRow::finishEdited(QHBoxLayout *row)
{
    m_confirm = ActionButton::smallIcon(QStringLiteral("check"), Theme::success, this);
    m_cancel = ActionButton::smallIcon(QStringLiteral("close"), Theme::textSecondary, this);
    row->addWidget(m_confirm);
    row->addWidget(m_cancel);
    // Enter in the name field clicks confirm, so it takes the same path as a mouse click.
    connect(m_name, &QLineEdit::returnPressed, m_confirm, &ActionButton::click);
    connect(m_confirm, &ActionButton::clicked, this, &CatalogRow::confirmed);
    connect(m_cancel, &ActionButton::clicked, this, &CatalogRow::cancelled);
}

} // namespace duvuved
