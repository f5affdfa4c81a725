#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QToolButton;

namespace duvuved {

class Messages;
class Popover;

// A help button beside the zoom controls that toggles a popover listing the zoom keys, one
// line per key. A click outside the popover or on its close button closes it.
class ZoomHelp : public QWidget
{
    Q_OBJECT
public:
    explicit ZoomHelp(const Messages &messages, QWidget *parent = nullptr);

    QToolButton *helpButton() const { return m_button; }
    Popover *popover() const { return m_popover; }
    // One label per zoom key, each on one line.
    QList<QLabel *> entries() const { return m_entries; }
    void togglePopover();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    const Messages &m_messages;
    QToolButton *m_button;
    Popover *m_popover;
    QLabel *m_title;
    QToolButton *m_close;
    QList<QLabel *> m_entries;
};

} // namespace duvuved
