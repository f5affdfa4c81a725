#pragma once

#include <QWidget>

class QLabel;

namespace duvuved {

class ActionButton;
class Messages;
class SelectionProvider;

// The body of the Selection Area section: the button that locks or unlocks the quadrat
// rectangle (disabled while there is none) and a hint on what to do next.
class SelectionAreaSection : public QWidget
{
    Q_OBJECT
public:
    SelectionAreaSection(const Messages &messages, SelectionProvider &selection,
                         QWidget *parent = nullptr);

    ActionButton *lockButton() const { return m_lock; }
    QLabel *hintLabel() const { return m_hint; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    const Messages &m_messages;
    SelectionProvider &m_selection;
    ActionButton *m_lock;
    QLabel *m_hint;
};

} // namespace duvuved
