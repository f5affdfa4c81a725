#pragma once

#include "CellGesture.h"
#include "canvas/LayerGesture.h"

#include <functional>
#include <optional>

namespace duvuved {

// The grid layer's gesture in progress, kept by its feed across rebuilt layer sets: the block
// of cells being spanned, with its preview, and the history batch it opened on the press, which
// stays open until the release writes the cells.
class GridGesture : public LayerGesture
{
public:
    // `closeBatch` closes the batch a gesture ended for good leaves open.
    explicit GridGesture(std::function<void()> closeBatch = {})
        : m_closeBatch(std::move(closeBatch))
    {
    }

    // The block and its preview, while the button is held.
    std::optional<CellGesture> cells;

    // Ended for good, the gesture drops what it previewed; nothing was written, so the batch
    // closes without a step.
    void end() override
    {
        const bool open = cells.has_value();
        cells.reset();
        LayerGesture::end();
        if (open && m_closeBatch)
            m_closeBatch();
    }

private:
    std::function<void()> m_closeBatch;
};

} // namespace duvuved
