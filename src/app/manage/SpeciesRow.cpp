#include "SpeciesRow.h"

#include "ColorPicker.h"
#include "base/Messages.h"
#include "base/TextBounds.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Chip.h"
#include "base/widgets/ThemedLabel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace duvuved {

namespace {

ActionButton *iconButton(const QString &glyph, const QColor &color, QWidget *parent)
{
    auto *button = new ActionButton(ActionButton::Variant::Text, color, glyph, parent);
    button->setButtonSize(ActionButton::Size::Small);
    return button;
}

QLabel *disc(const QString &color, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(colorDisc(color, 16));
    label->setFixedSize(16, 16);
    return label;
}

} // namespace

void SpeciesRow::fillGroups(QComboBox *box, const QList<SpeciesGroup> &groups, int discSize)
{
    for (const SpeciesGroup &group : groups)
        box->addItem(QIcon(colorDisc(group.color, discSize)), group.name,
                     group.id.value_or(QString()));
}

SpeciesRow::SpeciesRow(const Messages &messages, const Species &species,
                       const std::optional<SpeciesGroup> &group, bool custom, QWidget *parent)
    : QWidget(parent), m_speciesId(species.id.value_or(QString()))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Theme::spacing, Theme::spacing, Theme::spacing, Theme::spacing);
    row->setSpacing(2 * Theme::spacing);
    row->addWidget(disc(group ? group->color : QStringLiteral("#808080"), this));
    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    auto *nameLine = new QHBoxLayout;
    nameLine->setSpacing(Theme::spacing);
    QLabel *name = makeLabel(Theme::TextRole::Body, this);
    name->setText(species.name);
    name->setWordWrap(false);
    nameLine->addWidget(name);
    if (custom) {
        auto *chip = new Chip(messages.text(QStringLiteral("speciesManager.custom")), this);
        chip->setChipHeight(20);
        chip->setFontPixelSize(12);
        nameLine->addWidget(chip);
    }
    nameLine->addStretch(1);
    text->addLayout(nameLine);
    QLabel *groupLine = makeLabel(Theme::TextRole::Secondary, this);
    // "Unknown Group" is a fixed text in both languages.
    groupLine->setText(messages.text(
        QStringLiteral("speciesManager.species.group"),
        {{QStringLiteral("0"), group ? group->name : QStringLiteral("Unknown Group")}}));
    text->addWidget(groupLine);
    row->addLayout(text, 1);
    m_edit = iconButton(QStringLiteral("edit"), Theme::primary, this);
    m_delete = iconButton(QStringLiteral("delete"), Theme::error, this);
    m_edit->setToolTip(messages.text(QStringLiteral("categoryManager.edit")));
    m_delete->setToolTip(messages.text(QStringLiteral("categoryManager.delete")));
    row->addWidget(m_edit);
    row->addWidget(m_delete);
    connect(m_edit, &ActionButton::clicked, this, &SpeciesRow::editRequested);
    connect(m_delete, &ActionButton::clicked, this, &SpeciesRow::deleteRequested);
}

SpeciesRow::SpeciesRow(const Messages &messages, const Species &species, const Form &form,
                       const QList<SpeciesGroup> &groups, QWidget *parent)
    : QWidget(parent), m_speciesId(species.id.value_or(QString()))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Theme::spacing, Theme::spacing, Theme::spacing, Theme::spacing);
    row->setSpacing(Theme::spacing);
    m_name = new QLineEdit(form.name, this);
    m_name->setMaxLength(int(kMaxNameLength));
    m_name->setPlaceholderText(
        messages.text(QStringLiteral("speciesManager.species.namePlaceholder")));
    m_name->setInputMethodHints(Qt::ImhNoPredictiveText);
    m_group = new QComboBox(this);
    fillGroups(m_group, groups, 12);
    m_group->setCurrentIndex(form.groupId ? m_group->findData(*form.groupId) : -1);
    m_confirm = iconButton(QStringLiteral("check"), Theme::success, this);
    m_cancel = iconButton(QStringLiteral("close"), Theme::textSecondary, this);
    row->addWidget(m_name, 2);
    row->addWidget(m_group, 2);
    row->addWidget(m_confirm);
    row->addWidget(m_cancel);

    const auto edited = [this] {
        const Form now = currentForm();
        m_confirm->setEnabled(!now.name.trimmed().isEmpty() && now.groupId);
        Q_EMIT formEdited(now);
    };
    m_confirm->setEnabled(!form.name.trimmed().isEmpty() && m_group->currentIndex() >= 0);
    connect(m_name, &QLineEdit::textEdited, this, edited);
    connect(m_group, &QComboBox::activated, this, edited);
    connect(m_name, &QLineEdit::returnPressed, m_confirm, &ActionButton::click);
    connect(m_confirm, &ActionButton::clicked, this, &SpeciesRow::confirmed);
    connect(m_cancel, &ActionButton::clicked, this, &SpeciesRow::cancelled);
}

SpeciesRow::Form SpeciesRow::currentForm() const
{
    Form form{m_name->text(), std::nullopt};
    if (m_group->currentIndex() >= 0)
        form.groupId = m_group->currentData().toString();
    return form;
}

} // namespace duvuved
