#pragma once

#include "Category.h"
#include "GridDimensions.h"

#include <QExplicitlySharedDataPointer>
#include <QList>
#include <QMap>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace duvuved {

// The categorisation of the grid cells: cell number → the category the cell was painted with.
// Each value is a copy of the category as it was when the cell was painted, so later edits of
// the category list do not reach painted cells. A cell without a category has no entry.
//
// Every undo step keeps a whole map, so copies must be cheap and share what they do not
// change: the cells are held in blocks of 64 numbers, each block shared between copies until
// one of them writes into it. A copy that then changes one cell costs one block and the short
// list of blocks, not the whole map.
class CellCategories
{
public:
    // No grid holds more cells; numbers outside 1..kMaxCellNumber are refused.
    static constexpr int kMaxCellNumber = kMaxGridDimension * kMaxGridDimension;

    CellCategories() = default;

    bool isEmpty() const { return m_size == 0; }
    int size() const { return m_size; }
    bool contains(int cell) const { return find(cell) != nullptr; }
    // The category of `cell`, or nullptr; valid until this map is next changed.
    const Category *find(int cell) const;
    std::optional<Category> value(int cell) const;

    // False, changing nothing, when `cell` is outside 1..kMaxCellNumber.
    bool insert(int cell, const Category &category);
    bool remove(int cell);
    void clear();

    // Cell numbers in increasing order.
    QList<int> keys() const;
    // Calls f(cell, category) for every categorised cell in increasing order.
    template <typename F> void forEach(F &&f) const;

    // Same cells with equal id, name and colour.
    bool operator==(const CellCategories &other) const;

    // The text form of a cell number used as a key in files: decimal, no leading zeros.
    static QString keyText(int cell) { return QString::number(cell); }
    // The cell number of a key text; none unless it is such a decimal in 1..kMaxCellNumber.
    static std::optional<int> cellFromKeyText(QStringView key);

private:
    static constexpr int kBlockSize = 64;

    // Never changed once made, so one node is shared by every map and block that holds it.
    struct Node : QSharedData
    {
        explicit Node(const Category &c) : category(c) {}
        Category category;
    };
    using NodePtr = QExplicitlySharedDataPointer<Node>;
    struct Block : QSharedData
    {
        std::array<NodePtr, kBlockSize> entries;
        int count = 0;
    };

    NodePtr nodeFor(const Category &category);

    QList<QSharedDataPointer<Block>> m_blocks; // block i: cells i*64+1 .. i*64+64
    int m_size = 0;
    NodePtr m_lastNode; // painting gives many cells one category: reuse its node
};

template <typename F> void CellCategories::forEach(F &&f) const
{
    for (qsizetype b = 0; b < m_blocks.size(); ++b) {
        const Block *block = m_blocks[b].constData();
        if (!block)
            continue;
        for (int i = 0; i < kBlockSize; ++i)
            if (const Node *node = block->entries[i].constData())
                f(int(b) * kBlockSize + i + 1, node->category);
    }
}

// True when every category used in `cells` has its id in `categories` (true when empty).
bool cellCategoriesFitSet(const CellCategories &cells, const QList<Category> &categories);
// Cell number → category id, same keys.
QMap<int, QString> cellCategoriesToIds(const CellCategories &cells);
// Each cell gets the first category of the list with its id; cells with an unknown id, or a
// number outside 1..kMaxCellNumber, are dropped.
CellCategories cellCategoriesFromIds(const QMap<int, QString> &ids,
                                     const QList<Category> &categories);

} // namespace duvuved

Q_DECLARE_METATYPE(duvuved::CellCategories)
