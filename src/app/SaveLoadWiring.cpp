/*
 * Wires the side panel's save and load requests to the controller, and the controller's
 * save-ability back to the panel.
 */
#include "SaveLoadWiring.h"

#include "files/SaveLoadController.h"
#include "sidepanel/WorkflowSidePanel.h"

namespace duvuved {

void connectSaveLoad(WorkflowSidePanel &panel, SaveLoadController &controller)
{
    QObject::connect(&panel, &WorkflowSidePanel::saveRequested, &controller,
                     &SaveLoadController::openSaveDialog);
    QObject::connect(&panel, &WorkflowSidePanel::loadRequested, &controller,
                     &SaveLoadController::load);
    QObject::connect(&controller, &SaveLoadController::canSaveChanged, &panel,
                     &WorkflowSidePanel::setCanSave);
    // The current state is pushed once here, because the signal only reports later changes.
    panel.setCanSave(controller.canSaveNow(), controller.cannotSaveReason());
}

} // namespace duvuved
