#include "SelfCrossing.h"

#include "ExactOrientation.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace duvuved {

namespace {

// The outline without repeated vertices, as a ring: edge i runs from vertex i to vertex i + 1.
class Ring
{
public:
    explicit Ring(const QList<QPointF> &outline)
    {
        m_points.reserve(outline.size());
        for (const QPointF &point : outline)
            if (m_points.empty() || m_points.back() != point)
                m_points.push_back(point);
        while (m_points.size() > 1 && m_points.back() == m_points.front())
            m_points.pop_back();
    }

    int size() const { return int(m_points.size()); }
    QPointF at(int index) const
    {
        return m_points[std::size_t((index % size() + size()) % size())];
    }
    QPointF from(int edge) const { return at(edge); }
    QPointF to(int edge) const { return at(edge + 1); }
    bool adjacent(int i, int j) const
    {
        const int gap = std::abs(i - j);
        return gap <= 1 || gap == size() - 1;
    }

private:
    std::vector<QPointF> m_points;
};

bool within(QPointF point, QPointF a, QPointF b)
{
    return std::min(a.x(), b.x()) <= point.x() && point.x() <= std::max(a.x(), b.x()) &&
           std::min(a.y(), b.y()) <= point.y() && point.y() <= std::max(a.y(), b.y());
}

// Whether `x` lies strictly inside the angle swept counter-clockwise from the ray towards `a` to
// the ray towards `b`, both from `centre`; -1 when it lies on one of the rays.
int insideAngle(QPointF centre, QPointF a, QPointF b, QPointF x)
{
    const int fromA = exactOrientation(centre, a, x);
    const int toB = exactOrientation(centre, x, b);
    if (fromA == 0 || toB == 0)
        return -1;
    const int turn = exactOrientation(centre, a, b);
    if (turn > 0)
        return fromA > 0 && toB > 0;
    if (turn < 0)
        return fromA > 0 || toB > 0;
    // The rays run on one line: a straight pass leaves the left half, a turn back leaves all.
    const bool opposite =
        (a.x() - centre.x()) * (b.x() - centre.x()) + (a.y() - centre.y()) * (b.y() - centre.y()) <
        0;
    return opposite ? fromA > 0 : 1;
}

// Whether the outline, passing through vertex `vertex`, goes from one side of the line through
// `a` and `b` to the other there.
bool passesThroughLine(const Ring &ring, int vertex, QPointF a, QPointF b)
{
    const int before = exactOrientation(a, b, ring.at(vertex - 1));
    const int after = exactOrientation(a, b, ring.at(vertex + 1));
    return before != 0 && after != 0 && before != after;
}

// Whether the outline passes through itself where its vertices `k` and `m` coincide: the
// second pass enters on one side of the first and leaves on the other.
bool passesThroughVertex(const Ring &ring, int k, int m)
{
    const QPointF centre = ring.at(k);
    const QPointF out = ring.at(k + 1);
    const QPointF in = ring.at(k - 1);
    const int enters = insideAngle(centre, out, in, ring.at(m - 1));
    const int leaves = insideAngle(centre, out, in, ring.at(m + 1));
    return enters >= 0 && leaves >= 0 && enters != leaves;
}

// A vertex of one edge lying on the other edge: a crossing when the outline passes through
// there. `vertex` is the ring index of the lying point, `edge` the edge it lies on.
bool crossesAtTouch(const Ring &ring, int vertex, int edge)
{
    const QPointF point = ring.at(vertex);
    if (point == ring.from(edge))
        return passesThroughVertex(ring, edge, vertex);
    if (point == ring.to(edge))
        return passesThroughVertex(ring, edge + 1, vertex);
    return passesThroughLine(ring, vertex, ring.from(edge), ring.to(edge));
}

QPointF lineMeeting(QPointF p1, QPointF p2, QPointF q1, QPointF q2)
{
    const QPointF r = p2 - p1;
    const QPointF s = q2 - q1;
    const double denominator = r.x() * s.y() - r.y() * s.x();
    const QPointF w = q1 - p1;
    const double t = (w.x() * s.y() - w.y() * s.x()) / denominator;
    return p1 + t * r;
}

// The crossing of two edges that are not neighbours, if the outline crosses itself there.
std::optional<QPointF> crossingOf(const Ring &ring, int i, int j)
{
    const QPointF p1 = ring.from(i);
    const QPointF p2 = ring.to(i);
    const QPointF q1 = ring.from(j);
    const QPointF q2 = ring.to(j);
    const int o1 = exactOrientation(p1, p2, q1);
    const int o2 = exactOrientation(p1, p2, q2);
    const int o3 = exactOrientation(q1, q2, p1);
    const int o4 = exactOrientation(q1, q2, p2);
    if (o1 != 0 && o2 != 0 && o3 != 0 && o4 != 0) {
        if (o1 != o2 && o3 != o4)
            return lineMeeting(p1, p2, q1, q2);
        return std::nullopt;
    }
    if (o1 == 0 && o2 == 0)
        return std::nullopt; // running along each other
    // An end of one edge on the other: where the outline passes there decides.
    const struct
    {
        int orientation;
        int vertex;
        int edge;
        QPointF a, b;
    } touches[] = {
        {o1, j, i, p1, p2}, {o2, j + 1, i, p1, p2}, {o3, i, j, q1, q2}, {o4, i + 1, j, q1, q2}};
    for (const auto &touch : touches)
        if (touch.orientation == 0 && within(ring.at(touch.vertex), touch.a, touch.b) &&
            crossesAtTouch(ring, touch.vertex, touch.edge))
            return ring.at(touch.vertex);
    return std::nullopt;
}

} // namespace

std::optional<QPointF> findSelfCrossing(const QList<QPointF> &outline)
{
    const Ring ring(outline);
    const int count = ring.size();
    if (count < 4)
        return std::nullopt;
    struct Span
    {
        double left, right, bottom, top;
    };
    std::vector<Span> spans(static_cast<std::size_t>(count));
    for (int edge = 0; edge < count; ++edge) {
        const QPointF a = ring.from(edge);
        const QPointF b = ring.to(edge);
        spans[std::size_t(edge)] = {std::min(a.x(), b.x()), std::max(a.x(), b.x()),
                                    std::min(a.y(), b.y()), std::max(a.y(), b.y())};
    }
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&spans](int a, int b) {
        return spans[std::size_t(a)].left < spans[std::size_t(b)].left;
    });

    // Sweeping from left to right, each edge meets only the edges still open at its left end.
    std::vector<int> open;
    for (const int edge : order) {
        const Span &span = spans[std::size_t(edge)];
        std::erase_if(open, [&](int other) { return spans[std::size_t(other)].right < span.left; });
        for (const int other : open) {
            const Span &near = spans[std::size_t(other)];
            if (near.top < span.bottom || span.top < near.bottom || ring.adjacent(edge, other))
                continue;
            if (const auto crossing = crossingOf(ring, edge, other))
                return crossing;
        }
        open.push_back(edge);
    }
    return std::nullopt;
}

} // namespace duvuved
