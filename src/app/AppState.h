#pragma once

#include <memory>

namespace duvuved {

class Messages;
class LanguageProvider;

// Owns every state holder for the whole run, built once in nesting order: a holder that
// reads another is constructed after it and takes it by reference.
class AppState
{
public:
    explicit AppState(Messages &messages);
    ~AppState();
    AppState(const AppState &) = delete;
    AppState &operator=(const AppState &) = delete;

    Messages &messages() { return m_messages; }
    LanguageProvider &language() { return *m_language; }

private:
    Messages &m_messages;
    std::unique_ptr<LanguageProvider> m_language;
    // Holders of the later subsystems are added below in nesting order:
    // ToastProvider, WorkflowProvider, ImageProvider, ZoomProvider, SelectionProvider,
    // GridProvider, CategoryProvider, SpeciesProvider, SpecimenProvider, HistoryProvider.
};

} // namespace duvuved
