/*
 * Puts a caption label above a combo box whose items carry their identifier as item data. Only the
 * combo's activated signal, which comes from user choices, becomes chosen with that identifier.
 * Changes made from code run under a signal blocker. An event filter keeps the wheel from changing
 * an unfocused combo and passes the event on to the enclosing widgets.
 */
#include "SelectField.h"

#include "ThemedLabel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>

namespace duvuved {

SelectField::SelectField(QWidget *parent)
    : QWidget(parent), m_label(makeLabel(Theme::TextRole::Caption, this)),
      m_combo(new QComboBox(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->setMinimumContentsLength(8);
    m_combo->setIconSize(QSize(16, 16));
    m_combo->setFocusPolicy(Qt::StrongFocus);
    m_combo->installEventFilter(this);
    m_label->setBuddy(m_combo);
    column->addWidget(m_label);
    column->addWidget(m_combo);
    // activated fires only on user interaction, so chosen never reports setValue, addEntry or
    // clear.
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            Q_EMIT chosen(m_combo->itemData(index).toString());
    });
}

bool SelectField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_combo && event->type() == QEvent::Wheel && !m_combo->hasFocus()) {
        // Handed up to the panel around the field, which scrolls: Qt passes a wheel event sent
        // from code to no other widget by itself.
        const std::unique_ptr<QEvent> copy(event->clone());
        // The copy goes to each ancestor in turn until one accepts it or a window is reached.
        // Marking it accepted before each send lets isAccepted show whether that receiver ignored
        // it.
        for (QWidget *outer = parentWidget(); outer; outer = outer->parentWidget()) {
            copy->accept();
            QCoreApplication::sendEvent(outer, copy.get());
            if (copy->isAccepted() || outer->isWindow())
                break;
        }
        // Returning true keeps the unfocused combo from handling the wheel itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString SelectField::label() const
{
    return m_label->text();
}

void SelectField::setLabel(const QString &label)
{
    m_label->setText(label);
    m_combo->setAccessibleName(label);
}

void SelectField::clear()
{
    const QSignalBlocker blocker(m_combo);
    m_combo->clear();
}

void SelectField::addEntry(const QString &id, const QString &text, const QIcon &icon)
{
    const QSignalBlocker blocker(m_combo);
    m_combo->addItem(icon, text, id);
    // Each added entry leaves no entry selected, so value() stays none until setValue picks one.
    m_combo->setCurrentIndex(-1);
}

int SelectField::count() const
{
    return m_combo->count();
}

QString SelectField::entryId(int index) const
{
    return m_combo->itemData(index).toString();
}

QString SelectField::entryText(int index) const
{
    return m_combo->itemText(index);
}

std::optional<QString> SelectField::value() const
{
    const int index = m_combo->currentIndex();
    if (index < 0)
        return std::nullopt;
    return entryId(index);
}

void SelectField::setValue(const std::optional<QString> &id)
{
    const QSignalBlocker blocker(m_combo);
    // An unknown id makes findData return -1, which clears the selection just as nullopt does.
    m_combo->setCurrentIndex(id ? m_combo->findData(*id) : -1);
}

} // namespace duvuved
