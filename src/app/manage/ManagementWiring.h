#pragma once

#include "ManagementDialog.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace duvuved {

class AppState;
class FileAccess;
class FileDialogs;
class ManagementButton;

// Ties the floating management button to the dialog of the current analysis mode: the button
// shows the mode's icon and tooltip, and a click opens the dialog over `window`.
class ManagementWiring : public QObject
{
    Q_OBJECT
public:
    ManagementWiring(ManagementButton &button, AppState &state, FileDialogs &dialogs,
                     QWidget *window);
    ~ManagementWiring() override;

    // Opens the dialog of the current mode without waiting for it.
    void open();
    // The dialog on screen, or nullptr.
    ManagementDialog *dialog() const { return m_dialog; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateButton();

    ManagementButton &m_button;
    AppState &m_state;
    QWidget *m_window;
    std::unique_ptr<FileAccess> m_files;
    QString m_categoryFileName;
    QPointer<ManagementDialog> m_dialog;
};

} // namespace duvuved
