#include "ShapePath.h"

#include "base/io/NumberText.h"

#include <string>

namespace duvuved {

namespace {

bool isPieceLetter(char16_t c)
{
    return c == u'M' || c == u'L' || c == u'Z';
}

// The blanks that ECMAScript's trim() and Number() skip.
bool isBlank(char16_t c)
{
    if (c < 0x80)
        return c == 0x20 || (c >= 0x09 && c <= 0x0d);
    return c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 ||
           c == 0x202f || c == 0x205f || c == 0x3000 || c == 0xfeff;
}

// Reads one field. Blanks outside ASCII become a tab, which readNumberText trims at the ends
// and refuses inside a number, exactly as it treats them; any other non-ASCII character makes
// the field unreadable.
std::optional<double> readField(const char16_t *first, const char16_t *last)
{
    const size_t length = size_t(last - first);
    // Numbers need a few dozen characters; longer fields go through the heap so that no
    // field, however long, overruns the stack buffer.
    char small[64];
    std::string large;
    char *chars = small;
    if (length > sizeof small) {
        large.resize(length);
        chars = large.data();
    }
    for (size_t i = 0; i < length; ++i) {
        const char16_t c = first[i];
        if (c < 0x80)
            chars[i] = char(c);
        else if (isBlank(c))
            chars[i] = '\t';
        else
            return std::nullopt;
    }
    return readNumberText(std::string_view(chars, length));
}

// The vertex of the piece [first, last), whose first character is its letter.
std::optional<QPointF> pieceVertex(const char16_t *first, const char16_t *last)
{
    if (first == last || (*first != u'M' && *first != u'L'))
        return std::nullopt;
    ++first;
    while (first != last && isBlank(*first))
        ++first;
    while (last != first && isBlank(last[-1]))
        --last;
    // The first two fields at single spaces; a missing second field drops the vertex.
    const char16_t *firstEnd = first;
    while (firstEnd != last && *firstEnd != u' ')
        ++firstEnd;
    if (firstEnd == last)
        return std::nullopt;
    const char16_t *second = firstEnd + 1;
    const char16_t *secondEnd = second;
    while (secondEnd != last && *secondEnd != u' ')
        ++secondEnd;
    const auto x = readField(first, firstEnd);
    if (!x)
        return std::nullopt;
    const auto y = readField(second, secondEnd);
    if (!y)
        return std::nullopt;
    return QPointF(*x, *y);
}

// Calls `piece`(first, last) for every piece of the text, in order.
template <typename Visit> void forEachPiece(QStringView text, Visit &&piece)
{
    const char16_t *const begin = text.utf16();
    const char16_t *const end = begin + text.size();
    const char16_t *start = begin;
    while (start != end) {
        const char16_t *next = start + 1;
        while (next != end && !isPieceLetter(*next))
            ++next;
        piece(start, next);
        start = next;
    }
}

} // namespace

QString pointsToPath(const QList<QPointF> &points)
{
    if (points.isEmpty())
        return {};
    // Editing writes the path again on every mouse move: the text is put together in a buffer
    // that keeps its memory between calls, so that only the result takes fresh memory.
    thread_local std::string text;
    text.clear();
    constexpr size_t vertexCapacity = 2 * kNumberTextCapacity + 4;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const size_t used = text.size();
        text.resize(used + vertexCapacity);
        char *const start = text.data() + used;
        char *out = start;
        if (i > 0)
            *out++ = ' ';
        *out++ = i == 0 ? 'M' : 'L';
        *out++ = ' ';
        out = writeNumberText(out, points[i].x());
        *out++ = ' ';
        out = writeNumberText(out, points[i].y());
        text.resize(used + size_t(out - start));
    }
    text.append(" Z");
    const QString path = QString::fromLatin1(text.data(), qsizetype(text.size()));
    // A one-off giant outline should not pin its memory for the rest of the run.
    if (text.capacity() > (size_t(1) << 22)) {
        text.clear();
        text.shrink_to_fit();
    }
    return path;
}

std::optional<QPointF> pathPieceVertex(QStringView piece)
{
    return pieceVertex(piece.utf16(), piece.utf16() + piece.size());
}

QList<QPointF> parsePath(QStringView text)
{
    QList<QPointF> points;
    forEachPiece(text, [&points](const char16_t *first, const char16_t *last) {
        if (const auto vertex = pieceVertex(first, last))
            points.append(*vertex);
    });
    return points;
}

QList<QStringView> pathPieces(QStringView text)
{
    QList<QStringView> pieces;
    forEachPiece(text, [&pieces](const char16_t *first, const char16_t *last) {
        pieces.append(QStringView(first, last));
    });
    return pieces;
}

QPointF meanPoint(const QList<QPointF> &points)
{
    if (points.isEmpty())
        return {};
    double sumX = 0;
    double sumY = 0;
    for (const QPointF &point : points) {
        sumX += point.x();
        sumY += point.y();
    }
    return {sumX / double(points.size()), sumY / double(points.size())};
}

} // namespace duvuved
