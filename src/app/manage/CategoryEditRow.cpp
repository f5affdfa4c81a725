/*
 * Builds the row for a category that is being added or edited. Name edits and chosen colours are
 * emitted at once. The row does not apply a chosen colour to itself; the swatch changes only when
 * the owner calls setColor or setValues. Confirm is enabled or disabled by the blank-name rule
 * from the constructor, and Enter follows the same rule. Placeholder and tooltips are reloaded
 * when the language changes.
 */
#include "CategoryEditRow.h"

#include "base/Messages.h"
#include "base/TextBounds.h"
#include "base/widgets/ActionButton.h"
#include "categories/CategoryColors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace duvuved {

CategoryEditRow::CategoryEditRow(const Messages &messages, bool disableConfirmWhenBlank,
                                 QWidget *parent)
    : QWidget(parent), m_messages(messages), m_disableConfirmWhenBlank(disableConfirmWhenBlank)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(Theme::spacing / 2);
    m_name = new QLineEdit(this);
    m_name->setMaxLength(int(kMaxNameLength));
    m_name->setObjectName(QStringLiteral("categoryNameField"));
    m_name->setInputMethodHints(Qt::ImhNoPredictiveText);
    m_pick = ActionButton::smallIcon(QStringLiteral("palette"), Theme::primary, this);
    m_swatch = new QWidget(this);
    m_swatch->setObjectName(QStringLiteral("categorySwatch"));
    m_swatch->setFixedSize(40, 24);
    m_swatch->setAttribute(Qt::WA_StyledBackground);
    m_confirm = ActionButton::smallIcon(QStringLiteral("check"), Theme::success, this);
    m_cancel = ActionButton::smallIcon(QStringLiteral("close"), Theme::error, this);
    row->addWidget(m_name, 1);
    row->addWidget(m_pick);
    row->addWidget(m_swatch);
    row->addWidget(m_confirm);
    row->addWidget(m_cancel);

    // textEdited fires only for user edits, not for setText, so setValues changes the name without
    // emitting nameEdited.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &name) {
        updateConfirm();
        Q_EMIT nameEdited(name);
    });
    // Enter confirms only while the button is enabled, so a blank new entry ignores it just as the
    // button does.
    connect(m_name, &QLineEdit::returnPressed, this, [this] {
        if (m_confirm->isEnabled())
            Q_EMIT confirmed();
    });
    connect(m_pick, &ActionButton::clicked, this, &CategoryEditRow::pickColor);
    connect(m_confirm, &ActionButton::clicked, this, &CategoryEditRow::confirmed);
    connect(m_cancel, &ActionButton::clicked, this, &CategoryEditRow::cancelled);
    retranslate();
    updateConfirm();
}

void CategoryEditRow::setValues(const QString &name, const QString &color)
{
    // A field that already holds the name is left alone, so echoing the typed name back does not
    // reset the field.
    if (m_name->text() != name)
        m_name->setText(name);
    setColor(color);
    // setText does not emit textEdited, so the confirm state is updated here by hand.
    updateConfirm();
}

void CategoryEditRow::setColor(const QString &color)
{
    m_color = color;
    // The swatch shows the colour over white, as the items do.
    m_swatch->setStyleSheet(
        QStringLiteral("#categorySwatch { background: %1; border: 1px solid rgba(0,0,0,0.1); }")
            .arg(categoryQColor(color).name(QColor::HexArgb)));
}

QString CategoryEditRow::name() const
{
    return m_name->text();
}

void CategoryEditRow::pickColor()
{
    // The chooser opens at the current colour as hex, or at mid grey when rgbaToHex gives no value
    // for m_color.
    const QString start = rgbaToHex(m_color).value_or(QStringLiteral("#808080"));
    // An empty result from the picker means the user chose nothing, so no signal is sent. The
    // picker can be replaced through setColorPicker.
    if (const std::optional<QString> chosen = m_picker(start, this))
        Q_EMIT colorChosen(*chosen);
}

void CategoryEditRow::updateConfirm()
{
    // With the flag off, confirm is always enabled. With it on, a name of only spaces counts as
    // blank, so "  " keeps confirm disabled.
    m_confirm->setEnabled(!m_disableConfirmWhenBlank || !m_name->text().trimmed().isEmpty());
}

void CategoryEditRow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void CategoryEditRow::retranslate()
{
    m_name->setPlaceholderText(m_messages.text(QStringLiteral("categoryManager.namePlaceholder")));
    m_pick->setToolTip(m_messages.text(QStringLiteral("categoryManager.pickColor")));
    m_confirm->setToolTip(m_messages.text(QStringLiteral("categoryManager.save")));
    m_cancel->setToolTip(m_messages.text(QStringLiteral("categoryManager.cancel")));
}

} // namespace duvuved
