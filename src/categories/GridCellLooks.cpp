#include "GridCellLooks.h"

#include "CategoryColors.h"
#include "CellColors.h"
#include "CellGesture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace duvuved {

namespace {

// The block's light veil, white at 0.2, laid over `colour` (not premultiplied).
QRgb underVeil(QRgb colour)
{
    constexpr double veil = 51 / 255.0;
    const double alpha = qAlpha(colour) / 255.0;
    const double out = veil + alpha * (1 - veil);
    const auto channel = [&](int value) {
        return int(std::lround((255 * veil + value * alpha * (1 - veil)) / out));
    };
    return qRgba(channel(qRed(colour)), channel(qGreen(colour)), channel(qBlue(colour)),
                 int(std::lround(out * 255)));
}

// A cell of the block looks as it would under the veil: its fill, or nothing, and its number
// are seen through it. Laid on the fill itself, the veil costs no pass of its own; the number,
// drawn over the fill, comes out as it would under the veil, its edges included.
CellLook veiled(const CellLook &look)
{
    return CellLook{underVeil(look.filled ? look.fill : 0u), underVeil(look.text), true, true};
}

} // namespace

const GridCellLooks::Colors &GridCellLooks::colorsFor(const QString &color)
{
    auto it = m_colors.find(color);
    if (it == m_colors.end()) {
        const bool white = contrastTextColor(color) == QLatin1String("white");
        it = m_colors.insert(color, Colors{categoryQColor(color), previewFillColor(color),
                                           white ? QColor(Qt::white) : QColor(Qt::black)});
    }
    return *it;
}

CellLook GridCellLooks::lookFor(const QString &color, bool preview)
{
    const Colors &colors = colorsFor(color);
    const QColor &fill = preview ? colors.preview : colors.fill;
    // A colour that cannot be read fills nothing.
    return CellLook{fill.isValid() ? fill.rgba() : 0u, colors.text.rgb(), fill.isValid()};
}

void GridCellLooks::compute(const CellCategories &cells, const CellGesture *gesture,
                            const GridDimensions &grid)
{
    const int count = grid.cellCount();
    const CellLook bare{0, kGridLineColor, false};
    m_looks.assign(std::size_t(count), bare);
    // Painted cells share a few colours, each one string: remember the looks of the last few.
    struct Recent
    {
        const QChar *color = nullptr;
        CellLook look;
    };
    std::array<Recent, 8> recent{};
    std::size_t next = 0;
    cells.forEach([&](int number, const Category &category) {
        if (number > count)
            return;
        const QChar *color = category.color.constData();
        const auto known = std::find_if(recent.begin(), recent.end(),
                                        [color](const Recent &r) { return r.color == color; });
        if (known != recent.end()) {
            m_looks[std::size_t(number - 1)] = known->look;
            return;
        }
        recent[next] = Recent{color, lookFor(category.color, false)};
        m_looks[std::size_t(number - 1)] = recent[next].look;
        next = (next + 1) % recent.size();
    });
    m_block.reset();
    if (!gesture)
        return;
    // The block as far as it lies in this grid (a grid changed under a gesture may be smaller).
    const GridCell first = gesture->blockTopLeft();
    const GridCell last{std::min(gesture->blockBottomRight().row, grid.rows - 1),
                        std::min(gesture->blockBottomRight().col, grid.cols - 1)};
    if (first.row <= last.row && first.col <= last.col)
        m_block = CellBlock{first.row, last.row, first.col, last.col};
    // A preview shows the selected category, or clears.
    const CellLook previewed = lookFor(gesture->selectedCategory().color, true);
    const CellPreview &preview = gesture->preview();
    for (auto it = preview.constBegin(); it != preview.constEnd(); ++it) {
        if (it.key() < 1 || it.key() > count)
            continue;
        m_looks[std::size_t(it.key() - 1)] =
            !it.value() ? bare
            : it.value()->color == gesture->selectedCategory().color
                ? previewed
                : lookFor(it.value()->color, true);
    }
    if (!m_block)
        return;
    // The cells share a few looks: remember the last one veiled.
    std::optional<std::pair<CellLook, CellLook>> lastVeiled;
    for (int col = first.col; col <= last.col; ++col) {
        for (int row = first.row; row <= last.row; ++row) {
            CellLook &look = m_looks[std::size_t(col) * grid.rows + row];
            if (!lastVeiled || !(lastVeiled->first == look))
                lastVeiled.emplace(look, veiled(look));
            look = lastVeiled->second;
        }
    }
}

std::vector<CellBlock> changedCellBlocks(const std::vector<CellLook> &shown,
                                         const std::vector<CellLook> &looks,
                                         const GridDimensions &grid, int &changed)
{
    std::vector<CellBlock> blocks;
    QHash<quint64, std::size_t> lastByRows;
    changed = 0;
    for (int col = 0; col < grid.cols; ++col) {
        const std::size_t first = std::size_t(col) * grid.rows;
        for (int row = 0; row < grid.rows; ++row) {
            if (looks[first + row] == shown[first + row])
                continue;
            int end = row;
            while (end + 1 < grid.rows && !(looks[first + end + 1] == shown[first + end + 1]))
                ++end;
            changed += end - row + 1;
            const quint64 rows = (quint64(row) << 32) | quint64(end);
            const auto open = lastByRows.constFind(rows);
            if (open != lastByRows.constEnd() && blocks[*open].col1 == col - 1) {
                blocks[*open].col1 = col;
            } else {
                lastByRows.insert(rows, blocks.size());
                blocks.push_back({row, end, col, col});
            }
            row = end;
        }
    }
    return blocks;
}

} // namespace duvuved
