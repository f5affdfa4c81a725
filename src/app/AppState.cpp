/*
 * Builds every state holder once and tears them down in a fixed order. The constructor creates
 * each holder and passes the holders it reads by reference. It also turns an image that failed to
 * load into an error toast naming the file. The destructor releases the feeds, controller and
 * history readers explicitly before the holders they read.
 */
#include "AppState.h"

#include "FrameCalibrationFeed.h"
#include "ModeHistory.h"
#include "WorkflowFeed.h"
#include "base/LanguageProvider.h"
#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "base/WorkflowController.h"
#include "base/WorkflowProvider.h"
#include "canvas/ImageProvider.h"
#include "canvas/ZoomProvider.h"
#include "categories/CategoryProvider.h"
#include "categories/GridEvents.h"
#include "categories/GridProvider.h"
#include "categories/HistoryProvider.h"
#include "categories/SelectionProvider.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

namespace duvuved {

// Member initializers run in the header's declaration order, not the order written here. Each
// holder dereferenced here (m_language, m_species, m_categories, m_specimens, m_history,
// m_workflow, m_controller and others) is declared before its reader, so it is already built.
// Reordering the header's members could hand a reader a holder that does not exist yet.
AppState::AppState(Messages &messages)
    : m_messages(messages), m_language(std::make_unique<LanguageProvider>(messages)),
      m_toasts(std::make_unique<ToastProvider>()), m_workflow(std::make_unique<WorkflowProvider>()),
      m_image(std::make_unique<ImageProvider>()), m_zoom(std::make_unique<ZoomProvider>()),
      m_selection(std::make_unique<SelectionProvider>()), m_grid(std::make_unique<GridProvider>()),
      m_categories(std::make_unique<CategoryProvider>()),
      m_species(std::make_unique<SpeciesProvider>(*m_language)),
      m_specimens(std::make_unique<SpecimenProvider>(*m_species)),
      m_history(std::make_unique<HistoryProvider>(*m_categories)),
      m_modeHistory(std::make_unique<ModeHistory>(*m_specimens, *m_history)),
      m_gridEvents(std::make_unique<GridEvents>()),
      m_controller(std::make_unique<WorkflowController>(*m_workflow)),
      m_feed(std::make_unique<WorkflowFeed>(*m_controller, *m_image, *m_selection, *m_categories,
                                            *m_specimens)),
      m_frameCalibration(std::make_unique<FrameCalibrationFeed>(*m_selection, *m_specimens))
{
    // A photo that could not be read leaves the work as it was, and says so.
    QObject::connect(m_image.get(), &ImageProvider::imageLoadFailed, m_toasts.get(),
                     [this](const QString &fileName) {
                         // The message's "name" placeholder is filled with the file name carried
                         // by the signal.
                         m_toasts->toast(m_messages.text(QStringLiteral("section.image.unreadable"),
                                                         {{QStringLiteral("name"), fileName}}),
                                         Severity::Error);
                     });
}

// These seven go first; the members not reset here are destroyed after the body, in reverse
// declaration order.
AppState::~AppState()
{
    // Readers go before the holders they read.
    m_frameCalibration.reset();
    m_feed.reset();
    m_controller.reset();
    m_modeHistory.reset();
    m_history.reset();
    m_specimens.reset();
    m_species.reset();
}

} // namespace duvuved
