#include "ShapePath.h"

#include "files/NumberText.h"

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
    return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f ||
           c == 0x205f || c == 0x3000 || c == 0xfeff;
}

QStringView trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin].unicode()))
        ++begin;
    while (end > begin && isBlank(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin);
}

std::optional<double> readField(QStringView field)
{
    field = trimmed(field);
    // A number never needs more than a few hundred characters; longer fields are read through
    // a heap buffer so that no field, however long, overruns the stack one.
    char small[64];
    std::string large;
    char *chars = small;
    if (field.size() > qsizetype(sizeof small)) {
        large.resize(size_t(field.size()));
        chars = large.data();
    }
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char16_t c = field[i].unicode();
        if (c > 0x7f)
            return std::nullopt;
        chars[i] = char(c);
    }
    return readNumberText(std::string_view(chars, size_t(field.size())));
}

// Calls `piece` for every piece of `text`, in order.
template <typename Visit> void forEachPiece(QStringView text, Visit &&piece)
{
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 1; i < size; ++i) {
        if (isPieceLetter(text[i].unicode())) {
            piece(text.sliced(start, i - start));
            start = i;
        }
    }
    if (size > 0)
        piece(text.sliced(start));
}

} // namespace

QString pointsToPath(const QList<QPointF> &points)
{
    if (points.isEmpty())
        return {};
    std::string text;
    text.reserve(size_t(points.size()) * 16 + 2);
    char vertex[2 * kNumberTextCapacity + 4];
    for (qsizetype i = 0; i < points.size(); ++i) {
        char *out = vertex;
        if (i > 0)
            *out++ = ' ';
        *out++ = i == 0 ? 'M' : 'L';
        *out++ = ' ';
        out = writeNumberText(out, points[i].x());
        *out++ = ' ';
        out = writeNumberText(out, points[i].y());
        text.append(vertex, out);
    }
    text.append(" Z");
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

std::optional<QPointF> pathPieceVertex(QStringView piece)
{
    if (piece.isEmpty() || (piece[0] != u'M' && piece[0] != u'L'))
        return std::nullopt;
    const QStringView rest = trimmed(piece.sliced(1));
    // The first two fields at single spaces; a missing second field drops the vertex.
    const qsizetype firstEnd = rest.indexOf(u' ');
    if (firstEnd < 0)
        return std::nullopt;
    qsizetype secondEnd = rest.indexOf(u' ', firstEnd + 1);
    if (secondEnd < 0)
        secondEnd = rest.size();
    const auto x = readField(rest.sliced(0, firstEnd));
    if (!x)
        return std::nullopt;
    const auto y = readField(rest.sliced(firstEnd + 1, secondEnd - firstEnd - 1));
    if (!y)
        return std::nullopt;
    return QPointF(*x, *y);
}

QList<QPointF> parsePath(QStringView text)
{
    QList<QPointF> points;
    forEachPiece(text, [&points](QStringView piece) {
        if (const auto vertex = pathPieceVertex(piece))
            points.append(*vertex);
    });
    return points;
}

QList<QStringView> pathPieces(QStringView text)
{
    QList<QStringView> pieces;
    forEachPiece(text, [&pieces](QStringView piece) { pieces.append(piece); });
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
