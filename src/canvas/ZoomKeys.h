#pragma once

#include <QObject>

class QWidget;

namespace duvuved {

class ZoomProvider;

// The zoom keys of the whole window: Ctrl (or Cmd) with "+" or "=" zooms in by 0.1 up to
// 500 %, with "-" out by 0.1 down to 10 %, with "0" resets zoom and pan. Keys typed in a text
// field are left alone. Installed on the main window.
class ZoomKeys : public QObject
{
    Q_OBJECT
public:
    ZoomKeys(ZoomProvider &zoom, QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ZoomProvider &m_zoom;
    QWidget *m_window;
};

} // namespace duvuved
