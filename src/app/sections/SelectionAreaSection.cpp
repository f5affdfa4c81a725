#include "SelectionAreaSection.h"

#include "base/Messages.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Theme.h"
#include "categories/SelectionProvider.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace duvuved {

SelectionAreaSection::SelectionAreaSection(const Messages &messages, SelectionProvider &selection,
                                           QWidget *parent)
    : QWidget(parent), m_messages(messages), m_selection(selection)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    m_lock = new ActionButton(ActionButton::Variant::Filled, Theme::primary, {}, this);
    m_lock->setObjectName(QStringLiteral("lockArea"));
    m_lock->setFullWidth(true);
    m_hint = new QLabel(this);
    m_hint->setWordWrap(true);
    QFont f = m_hint->font();
    f.setPixelSize(14);
    m_hint->setFont(f);
    QPalette p = m_hint->palette();
    p.setColor(QPalette::WindowText, Theme::textSecondary);
    m_hint->setPalette(p);
    column->addWidget(m_lock);
    column->addWidget(m_hint);

    connect(m_lock, &ActionButton::clicked, this,
            [this] { m_selection.setIsLocked(!m_selection.isLocked()); });
    connect(&m_selection, &SelectionProvider::selectionChanged, this,
            &SelectionAreaSection::retranslate);
    connect(&m_selection, &SelectionProvider::isLockedChanged, this,
            &SelectionAreaSection::retranslate);
    retranslate();
}

void SelectionAreaSection::retranslate()
{
    const bool hasSelection = m_selection.selection().has_value();
    const bool locked = m_selection.isLocked();
    m_lock->setEnabled(hasSelection);
    if (locked) {
        m_lock->setText(m_messages.text(QStringLiteral("section.selection.unlock")));
        m_lock->setColor(Theme::secondary);
        m_lock->setGlyph(QStringLiteral("lock_open"));
    } else {
        m_lock->setText(m_messages.text(QStringLiteral("section.selection.lock")));
        m_lock->setColor(Theme::primary);
        m_lock->setGlyph(QStringLiteral("lock"));
    }
    if (!hasSelection)
        m_hint->setText(m_messages.text(QStringLiteral("section.selection.hint.draw")));
    else if (!locked)
        m_hint->setText(m_messages.text(QStringLiteral("section.selection.hint.lock")));
    else
        m_hint->setText(m_messages.text(QStringLiteral("section.selection.hint.locked")));
}

void SelectionAreaSection::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace duvuved
