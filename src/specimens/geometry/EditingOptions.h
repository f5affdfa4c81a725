#pragma once

namespace duvuved {

// Sizes that shape editing works with.
struct EditingOptions
{
    double handleSize = 8;        // handle hit radius in screen pixels
    double minCircleRadius = 5;   // smallest radius an edit may leave
    double minRectangleSize = 10; // smallest width and height an edit may leave

    bool operator==(const EditingOptions &) const = default;
};

} // namespace duvuved
