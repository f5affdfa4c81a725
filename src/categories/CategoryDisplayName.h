#pragma once

#include "Category.h"

#include <QString>

namespace duvuved {

class Messages;

// The name shown for a category: the catalog text keyed by the id for the 13 built-in
// categories, whatever their stored name says; the category's own name for any other.
QString categoryDisplayName(const Category &category, const Messages &messages);

} // namespace duvuved
