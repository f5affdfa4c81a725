/*
 * Keeps the management button's icon and tooltip in step with the analysis mode and the language,
 * and opens at most one management dialog at a time. The file access and the category file name
 * live here rather than in the dialog, so both carry over from one dialog to the next.
 */
#include "ManagementWiring.h"

#include "ManagementTexts.h"
#include "app/AppState.h"
#include "base/Messages.h"
#include "base/io/FileAccess.h"
#include "base/widgets/ManagementButton.h"
#include "specimens/SpecimenProvider.h"

#include <QEvent>

namespace duvuved {

ManagementWiring::ManagementWiring(ManagementButton &button, AppState &state, FileDialogs &dialogs,
                                   QWidget *window)
    : QObject(window), m_button(button), m_state(state), m_window(window),
      m_files(std::make_unique<FileAccess>(dialogs)),
      m_categoryFileName(QStringLiteral("categories"))
{
    connect(&button, &ManagementButton::clicked, this, &ManagementWiring::open);
    connect(&state.specimens(), &SpecimenProvider::analysisModeChanged, this,
            &ManagementWiring::updateButton);
    button.installEventFilter(this);
    // Sets the initial look; the mode signal fires only on later changes.
    updateButton();
}

ManagementWiring::~ManagementWiring() = default;

void ManagementWiring::open()
{
    // m_dialog is a QPointer, so it becomes null once the dialog deletes itself on close; a click
    // while a dialog is open does nothing.
    if (m_dialog)
        return;
    m_dialog = new ManagementDialog(m_state.specimens().analysisMode(), m_state, *m_files,
                                    m_categoryFileName, m_window);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->open();
}

bool ManagementWiring::eventFilter(QObject *watched, QEvent *event)
{
    // The filter watches the button for language changes to renew the tooltip, and the event still
    // goes on through the base filter.
    if (watched == &m_button && event->type() == QEvent::LanguageChange)
        updateButton();
    return QObject::eventFilter(watched, event);
}

void ManagementWiring::updateButton()
{
    const AnalysisMode mode = m_state.specimens().analysisMode();
    m_button.setGlyph(managementGlyph(mode));
    m_button.setToolTip(m_state.messages().text(managementTooltipKey(mode)));
}

} // namespace duvuved
