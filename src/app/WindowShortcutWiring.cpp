/*
 * Binds the Open, Save and ExportR window commands to the side panel and to the save and load
 * flow. The two save commands first check canSaveNow. When saving is refused, they show the
 * refusal reason as a warning toast instead of opening the dialog.
 */
#include "WindowShortcutWiring.h"

#include "WindowShortcuts.h"
#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Section.h"
#include "files/SaveDialog.h"
#include "files/SaveLoadController.h"
#include "sections/ImageStationSection.h"
#include "sidepanel/WorkflowSidePanel.h"

namespace duvuved {

namespace {

// Whether the save dialog may open; if not, the user hears why.
bool saveAllowed(SaveLoadController &saveLoad, const Messages &messages, ToastProvider &toasts)
{
    if (saveLoad.canSaveNow())
        return true;
    toasts.toast(messages.text(QStringLiteral("unsaved.cannotSave"),
                               {{QStringLiteral("reason"), saveLoad.cannotSaveReason()}}),
                 Severity::Warning);
    return false;
}

} // namespace

void connectWindowShortcuts(WindowShortcuts &shortcuts, WorkflowSidePanel &panel,
                            SaveLoadController &saveLoad, const Messages &messages,
                            ToastProvider &toasts)
{
    shortcuts.setAction(WindowCommand::Open, [&panel] {
        // If the Image section is absent, or its content is not an ImageStationSection, the key
        // does nothing.
        Section *section = panel.section(SectionKey::Image);
        if (auto *image =
                qobject_cast<ImageStationSection *>(section ? section->content() : nullptr))
            image->chooseImage();
    });
    // The dialog opens only after the check passes, so a refused save never flashes the dialog.
    shortcuts.setAction(WindowCommand::Save, [&saveLoad, &messages, &toasts] {
        if (saveAllowed(saveLoad, messages, toasts))
            saveLoad.openSaveDialog();
    });
    shortcuts.setAction(WindowCommand::ExportR, [&saveLoad, &messages, &toasts] {
        if (!saveAllowed(saveLoad, messages, toasts))
            return;
        saveLoad.openSaveDialog();
        // The focus moves to the export button only when the dialog really opened and the button
        // is both shown and enabled; otherwise the focus is left untouched.
        ActionButton *exportButton = saveLoad.saveDialog()->exportButton();
        if (saveLoad.saveDialog()->isVisible() && exportButton->isVisible() &&
            exportButton->isEnabled())
            exportButton->setFocus();
    });
}

} // namespace duvuved
