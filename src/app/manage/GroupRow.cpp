#include "GroupRow.h"

#include "ColorButton.h"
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

ActionButton *iconButton(const QString &glyph, const QColor &color, QWidget *parent)
{
    auto *button = new ActionButton(ActionButton::Variant::Text, color, glyph, parent);
    button->setButtonSize(ActionButton::Size::Small);
    return button;
}

QLabel *disc(const QString &color, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(colorDisc(color, 20));
    label->setFixedSize(20, 20);
    return label;
}

Chip *smallChip(const QString &text, QWidget *parent)
{
    auto *chip = new Chip(text, parent);
    chip->setChipHeight(20);
    chip->setFontPixelSize(12);
    return chip;
}

} // namespace

GroupRow::GroupRow(const Messages &messages, const SpeciesGroup &group, bool custom,
                   int speciesCount, QWidget *parent)
    : QWidget(parent), m_groupId(group.id.value_or(QString()))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Theme::spacing, Theme::spacing, Theme::spacing, Theme::spacing);
    row->setSpacing(2 * Theme::spacing);
    row->addWidget(disc(group.color, this));

    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    auto *nameLine = new QHBoxLayout;
    nameLine->setSpacing(Theme::spacing);
    QLabel *name = makeLabel(Theme::TextRole::Body, this);
    name->setText(group.name);
    name->setWordWrap(false);
    nameLine->addWidget(name);
    if (custom)
        nameLine->addWidget(
            smallChip(messages.text(QStringLiteral("speciesManager.custom")), this));
    nameLine->addStretch(1);
    text->addLayout(nameLine);
    const QString description = group.description.value_or(QString());
    if (!description.isEmpty()) {
        QLabel *second = makeLabel(Theme::TextRole::Secondary, this);
        second->setText(description);
        second->setWordWrap(true);
        text->addWidget(second);
    }
    row->addLayout(text, 1);
    row->addWidget(smallChip(messages.text(QStringLiteral("speciesManager.group.speciesCount"),
                                           {{QStringLiteral("speciesCount"), speciesCount}}),
                             this));
    m_edit = iconButton(QStringLiteral("edit"), Theme::primary, this);
    m_delete = iconButton(QStringLiteral("delete"), Theme::error, this);
    m_edit->setToolTip(messages.text(QStringLiteral("categoryManager.edit")));
    m_delete->setToolTip(messages.text(QStringLiteral("categoryManager.delete")));
    row->addWidget(m_edit);
    row->addWidget(m_delete);
    connect(m_edit, &ActionButton::clicked, this, &GroupRow::editRequested);
    connect(m_delete, &ActionButton::clicked, this, &GroupRow::deleteRequested);
}

GroupRow::GroupRow(const Messages &messages, const SpeciesGroup &group, const Form &form,
                   const ColorPicker &picker, QWidget *parent)
    : QWidget(parent), m_groupId(group.id.value_or(QString()))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Theme::spacing, Theme::spacing, Theme::spacing, Theme::spacing);
    row->setSpacing(Theme::spacing);
    row->addWidget(disc(group.color, this));
    m_name = new QLineEdit(form.name, this);
    m_name->setMaxLength(int(kMaxNameLength));
    m_name->setPlaceholderText(
        messages.text(QStringLiteral("speciesManager.group.namePlaceholder")));
    m_name->setInputMethodHints(Qt::ImhNoPredictiveText);
    m_description = new QLineEdit(form.description, this);
    m_description->setMaxLength(int(kMaxTextLength));
    m_description->setPlaceholderText(
        messages.text(QStringLiteral("speciesManager.group.descriptionPlaceholder")));
    m_color = new ColorButton(QSize(32, 32), this);
    m_color->setColor(form.color);
    m_color->setColorPicker(picker);
    m_confirm = iconButton(QStringLiteral("check"), Theme::success, this);
    m_cancel = iconButton(QStringLiteral("close"), Theme::textSecondary, this);
    row->addWidget(m_name, 2);
    row->addWidget(m_description, 3);
    row->addWidget(m_color);
    row->addWidget(m_confirm);
    row->addWidget(m_cancel);
    m_confirm->setEnabled(!form.name.trimmed().isEmpty());

    const auto edited = [this] {
        m_confirm->setEnabled(!m_name->text().trimmed().isEmpty());
        Q_EMIT formEdited(currentForm());
    };
    connect(m_name, &QLineEdit::textEdited, this, edited);
    connect(m_description, &QLineEdit::textEdited, this, edited);
    connect(m_color, &ColorButton::colorChosen, this, edited);
    connect(m_name, &QLineEdit::returnPressed, m_confirm, &ActionButton::click);
    connect(m_confirm, &ActionButton::clicked, this, &GroupRow::confirmed);
    connect(m_cancel, &ActionButton::clicked, this, &GroupRow::cancelled);
}

GroupRow::Form GroupRow::currentForm() const
{
    return {m_name->text(), m_description->text(), m_color->color()};
}

} // namespace duvuved
