#pragma once

#include <functional>

namespace duvuved {

// Stands before an action that would replace the analysis on screen (another photo, another
// analysis file, closing the window). It is handed the action and runs it at once, later (after
// asking the user, or after the analysis was saved) or never (the user cancelled).
using DiscardCheck = std::function<void(std::function<void()> proceed)>;

} // namespace duvuved
