#include "AppState.h"

#include "LanguageProvider.h"
#include "Messages.h"

namespace duvuved {

AppState::AppState(Messages &messages)
    : m_messages(messages), m_language(std::make_unique<LanguageProvider>(messages))
{
}

AppState::~AppState() = default;

} // namespace duvuved
