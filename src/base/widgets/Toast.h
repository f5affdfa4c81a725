#pragma once

#include <QWidget>

namespace duvuved {

class CornerAnchor;
class Messages;
class Notice;
class ToastProvider;

// Shows the notification of a ToastProvider at the bottom-right of its host widget as a
// filled notice with the severity's icon and a close button. Escape anywhere in the program
// closes it and still goes on to whichever widget it was meant for; clicks elsewhere leave it
// open.
class Toast : public QWidget
{
    Q_OBJECT
public:
    Toast(ToastProvider &provider, const Messages &messages, QWidget *host);

    Notice *notice() const { return m_notice; }
    // Keeps the notification beside `other` (the management button), never over or under it.
    void keepClearOf(QWidget *other);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void refresh();
    void retranslate();

    ToastProvider &m_provider;
    const Messages &m_messages;
    Notice *m_notice;
    CornerAnchor *m_anchor;
    bool m_watchingKeys = false;
};

} // namespace duvuved
