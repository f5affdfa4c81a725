#include "UnsavedWork.h"

#include "AppState.h"
#include "MainWindow.h"
#include "UnsavedPrompt.h"
#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "base/widgets/Section.h"
#include "files/RecoveryGatherer.h"
#include "files/RecoveryJournal.h"
#include "files/SaveDialog.h"
#include "files/SaveLoadController.h"
#include "files/UnsavedTracker.h"
#include "sections/ImageStationSection.h"
#include "sidepanel/WorkflowSidePanel.h"
#include "specimens/SpecimenProvider.h"

namespace duvuved {

UnsavedWork::UnsavedWork(AppState &state, MainWindow &window, const QString &journalFolder,
                         QObject *parent)
    : QObject(parent), m_state(state), m_saveLoad(*window.saveLoad())
{
    const SaveLoadHolders holders{state.messages(),   state.toasts(),    state.workflow(),
                                  state.image(),      state.selection(), state.grid(),
                                  state.categories(), state.species(),   state.specimens()};
    m_tracker = new UnsavedTracker(holders, this);
    m_prompt = new UnsavedPrompt(state.messages(), &window);
    m_journal = new RecoveryJournal(journalFolder, this);

    // The copy follows the unsaved work: due after each change while there is some, gone once
    // the work is saved, loaded over or thrown away.
    m_journal->setSource([this, holders]() -> std::optional<RecoveryCopy> {
        if (!m_tracker->isUnsaved())
            return std::nullopt;
        return gatherRecoveryCopy(holders, m_saveLoad.unknownSpecimens());
    });
    connect(m_tracker, &UnsavedTracker::analysisChanged, m_journal, [this] {
        if (m_tracker->isUnsaved())
            m_journal->changed();
    });
    // The copy says which mode the work was in: a switch alone is kept too, though an analysis
    // file does not hold it.
    connect(&state.specimens(), &SpecimenProvider::analysisModeChanged, m_journal, [this] {
        if (m_tracker->isUnsaved())
            m_journal->changed();
    });
    connect(m_tracker, &UnsavedTracker::unsavedChanged, m_journal, [this](bool unsaved) {
        if (!unsaved)
            m_journal->discard();
    });
    connect(this, &UnsavedWork::discardChosen, m_journal, &RecoveryJournal::discard);
    connect(m_journal, &RecoveryJournal::writeFailed, this, [this](const QString &folder) {
        m_state.toasts().toast(m_state.messages().text(QStringLiteral("recovery.writeFailed"),
                                                       {{QStringLiteral("folder"), folder}}),
                               Severity::Warning);
    });

    // A saved or loaded analysis is the new saved point; this comes before anything waiting
    // for the save, so that it finds the work saved.
    connect(&m_saveLoad, &SaveLoadController::analysisSaved, m_tracker, &UnsavedTracker::markSaved);
    connect(&m_saveLoad, &SaveLoadController::analysisLoaded, m_tracker,
            &UnsavedTracker::markSaved);
    connect(&m_saveLoad, &SaveLoadController::analysisSaved, this, [this] {
        if (std::function<void()> proceed = std::exchange(m_afterSave, nullptr))
            proceed();
    });
    connect(m_saveLoad.saveDialog(), &QDialog::rejected, this, [this] { m_afterSave = nullptr; });

    WorkflowSidePanel *panel = window.sidePanel();
    connect(m_tracker, &UnsavedTracker::unsavedChanged, panel, &WorkflowSidePanel::setUnsaved);
    panel->setUnsaved(m_tracker->isUnsaved());

    connect(m_prompt, &UnsavedPrompt::answered, this, [this](UnsavedPrompt::Answer answer) {
        std::function<void()> proceed = std::exchange(m_asking, nullptr);
        if (!proceed)
            return;
        switch (answer) {
        case UnsavedPrompt::Answer::Save:
            m_afterSave = std::move(proceed);
            saveThenProceed();
            break;
        case UnsavedPrompt::Answer::DontSave:
            Q_EMIT discardChosen();
            proceed();
            break;
        case UnsavedPrompt::Answer::Cancel:
            break;
        }
    });

    const DiscardCheck check = [this](std::function<void()> proceed) {
        askBeforeDiscarding(std::move(proceed));
    };
    m_saveLoad.setDiscardCheck(check);
    Section *section = panel->section(SectionKey::Image);
    if (auto *image = qobject_cast<ImageStationSection *>(section ? section->content() : nullptr))
        image->setDiscardCheck(check);
}

UnsavedWork::~UnsavedWork() = default;

bool UnsavedWork::isUnsaved() const
{
    return m_tracker->isUnsaved();
}

void UnsavedWork::askBeforeDiscarding(std::function<void()> proceed)
{
    if (!m_tracker->isUnsaved()) {
        proceed();
        return;
    }
    m_asking = std::move(proceed);
    m_afterSave = nullptr;
    m_prompt->ask();
}

void UnsavedWork::saveThenProceed()
{
    m_saveLoad.openSaveDialog();
    if (m_saveLoad.saveDialog()->isVisible())
        return;
    // Saving is refused (no station, nothing to save in this mode): nothing goes on, and the
    // user learns why.
    m_afterSave = nullptr;
    m_state.toasts().toast(
        m_state.messages().text(QStringLiteral("unsaved.cannotSave"),
                                {{QStringLiteral("reason"), m_saveLoad.cannotSaveReason()}}),
        Severity::Warning);
}

} // namespace duvuved
