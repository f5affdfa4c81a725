/*
 * Implements the block-shared map from cell numbers to categories. Cell n lives in block (n−1)/64
 * at slot (n−1)%64; blocks are copy-on-write pointers shared between copies of the map, and each
 * slot points to an immutable shared node. Lookups go through find, which never detaches a block.
 * Writers detach only the one block they touch, and insert skips writing when the cell already
 * holds an equal category, so that block stays shared. Removal frees empty blocks and trims null
 * blocks from the end, so the last block is non-null whenever the map is not empty. The free
 * functions at the end convert to and from id maps.
 */
#include "CellCategories.h"

#include <QHash>
#include <QSet>

namespace duvuved {

const Category *CellCategories::find(int cell) const
{
    if (cell < 1 || cell > kMaxCellNumber)
        return nullptr;
    // Example: cell 65 gives block (65−1)/64 = 1, slot 0; cell 64 gives block 0, slot 63.
    const qsizetype b = (cell - 1) / kBlockSize;
    if (b >= m_blocks.size())
        return nullptr;
    // constData keeps this const lookup from detaching a block shared with another copy.
    const Block *block = m_blocks[b].constData();
    if (!block)
        return nullptr;
    const Node *node = block->entries[(cell - 1) % kBlockSize].constData();
    return node ? &node->category : nullptr;
}

std::optional<Category> CellCategories::value(int cell) const
{
    if (const Category *category = find(cell))
        return *category;
    return std::nullopt;
}

CellCategories::NodePtr CellCategories::nodeFor(const Category &category)
{
    // The last node is reused only when the category compares equal, so painting 100 cells with
    // one category makes one Node they all point to. Any other category replaces the cached node.
    if (!m_lastNode || !(m_lastNode->category == category))
        m_lastNode = NodePtr(new Node(category));
    return m_lastNode;
}

bool CellCategories::insert(int cell, const Category &category)
{
    if (cell < 1 || cell > kMaxCellNumber)
        return false;
    const qsizetype b = (cell - 1) / kBlockSize;
    const int slot = (cell - 1) % kBlockSize;
    // This check goes through the const find before any non-const block reference is taken,
    // because non-const access below detaches a block shared with an undo copy.
    if (const Category *current = find(cell); current && *current == category)
        return true; // leaves shared blocks shared
    if (b >= m_blocks.size())
        m_blocks.resize(b + 1);
    QSharedDataPointer<Block> &block = m_blocks[b];
    if (!block)
        block = new Block;
    NodePtr &target = block->entries[slot]; // detaches the block
    // Count and size grow only when the slot was empty; replacing a category leaves both
    // unchanged.
    if (!target) {
        ++block->count;
        ++m_size;
    }
    target = nodeFor(category);
    return true;
}

bool CellCategories::remove(int cell)
{
    // contains also refuses out-of-range numbers, so the indexing below always reaches an existing
    // block and a filled slot.
    if (!contains(cell))
        return false;
    const qsizetype b = (cell - 1) / kBlockSize;
    QSharedDataPointer<Block> &block = m_blocks[b];
    block->entries[(cell - 1) % kBlockSize].reset();
    --m_size;
    // A block whose last cell goes is freed. The loop then trims null blocks from the end, which
    // keeps equal maps' block lists the same length.
    if (--block->count == 0)
        block.reset();
    while (!m_blocks.isEmpty() && !m_blocks.constLast())
        m_blocks.removeLast();
    return true;
}

void CellCategories::clear()
{
    m_blocks.clear();
    m_size = 0;
    // Releasing the cached node means a cleared map keeps no category alive.
    m_lastNode.reset();
}

QList<int> CellCategories::keys() const
{
    QList<int> result;
    // forEach walks blocks and slots in order, so the keys come out sorted with no further work.
    result.reserve(m_size);
    forEach([&result](int cell, const Category &) { result.append(cell); });
    return result;
}

bool CellCategories::operator==(const CellCategories &other) const
{
    // Since trailing empty blocks are always trimmed, maps with the same cells have block lists of
    // the same length.
    if (m_size != other.m_size || m_blocks.size() != other.m_blocks.size())
        return false;
    for (qsizetype b = 0; b < m_blocks.size(); ++b) {
        const Block *mine = m_blocks[b].constData();
        const Block *theirs = other.m_blocks[b].constData();
        if (mine == theirs)
            continue; // shared, or both empty
        if (!mine || !theirs || mine->count != theirs->count)
            return false;
        for (int i = 0; i < kBlockSize; ++i) {
            const Node *a = mine->entries[i].constData();
            const Node *z = theirs->entries[i].constData();
            // The same node pointer means an equal category without comparing fields.
            if (a == z)
                continue;
            if (!a || !z || !(a->category == z->category))
                return false;
        }
    }
    return true;
}

std::optional<int> CellCategories::cellFromKeyText(QStringView key)
{
    // At most nine digits keeps toInt within int range before the range check. A leading zero is
    // refused so each cell has exactly one key text: "7" gives 7, "07" gives none.
    if (key.isEmpty() || key.size() > 9 || key.front() == u'0')
        return std::nullopt;
    // Only ASCII digits pass, so a sign, space or other numeral is refused here.
    for (QChar c : key)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int cell = key.toInt();
    if (cell < 1 || cell > kMaxCellNumber)
        return std::nullopt;
    return cell;
}

bool cellCategoriesFitSet(const CellCategories &cells, const QList<Category> &categories)
{
    QSet<QString> ids;
    for (const Category &category : categories)
        ids.insert(category.id);
    bool fits = true;
    // forEach has no early exit, so every cell is checked even after a miss.
    cells.forEach([&](int, const Category &category) {
        if (!ids.contains(category.id))
            fits = false;
    });
    return fits;
}

QMap<int, QString> cellCategoriesToIds(const CellCategories &cells)
{
    QMap<int, QString> ids;
    cells.forEach([&ids](int cell, const Category &category) { ids.insert(cell, category.id); });
    return ids;
}

CellCategories cellCategoriesFromIds(const QMap<int, QString> &ids,
                                     const QList<Category> &categories)
{
    // Only the first index of each id is kept, so with duplicate ids the earliest wins. For
    // example, with id "a" at indexes 2 and 5, every cell with "a" gets categories[2].
    QHash<QString, qsizetype> firstWithId;
    for (qsizetype i = 0; i < categories.size(); ++i)
        if (!firstWithId.contains(categories[i].id))
            firstWithId.insert(categories[i].id, i);
    CellCategories cells;
    for (auto it = ids.constBegin(); it != ids.constEnd(); ++it) {
        const auto found = firstWithId.constFind(it.value());
        // insert refuses numbers outside 1..kMaxCellNumber, which drops such keys.
        if (found != firstWithId.constEnd())
            cells.insert(it.key(), categories[*found]);
    }
    return cells;
}

} // namespace duvuved
