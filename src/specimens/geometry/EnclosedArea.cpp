#include "EnclosedArea.h"

#include "ExactOrientation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace duvuved {

namespace {

// Beyond these, strips would cost more than a frame's time: the outline is measured along
// lines instead. A freehand outline of thousands of vertices crosses itself a few dozen times.
constexpr std::size_t kMaxCrossings = 100'000;
constexpr double kMaxStripWork = 8'000'000; // edge pieces summed over all strips
constexpr double kMaxLineWork = 8'000'000;  // edges summed over all lines
constexpr int kMinLines = 64;
constexpr int kMaxLines = 4096;

// An edge that is not vertical, from its left end to its right end; `direction` is +1 when the
// outline runs along it to the right, -1 to the left.
struct Edge
{
    QPointF left;
    QPointF right;
    int direction = 0;

    // Its height at `x`, for left.x() ≤ x ≤ right.x(); the ends exactly.
    double heightAt(double x) const
    {
        if (x <= left.x())
            return left.y();
        if (x >= right.x())
            return right.y();
        return left.y() + (right.y() - left.y()) * ((x - left.x()) / (right.x() - left.x()));
    }
};

// The outline's vertices without one repeated in a row, nor the first repeated at the end.
std::vector<QPointF> ringOf(const QList<QPointF> &outline)
{
    std::vector<QPointF> ring;
    ring.reserve(std::size_t(outline.size()));
    for (const QPointF &point : outline)
        if (ring.empty() || ring.back() != point)
            ring.push_back(point);
    while (ring.size() > 1 && ring.back() == ring.front())
        ring.pop_back();
    return ring;
}

bool properlyCross(const Edge &a, const Edge &b)
{
    const int o1 = exactOrientation(a.left, a.right, b.left);
    const int o2 = exactOrientation(a.left, a.right, b.right);
    const int o3 = exactOrientation(b.left, b.right, a.left);
    const int o4 = exactOrientation(b.left, b.right, a.right);
    return o1 != 0 && o2 != 0 && o3 != 0 && o4 != 0 && o1 != o2 && o3 != o4;
}

// Where two edges that cross properly meet, held to the stretch both span.
double crossingX(const Edge &a, const Edge &b)
{
    const QPointF r = a.right - a.left;
    const QPointF s = b.right - b.left;
    const QPointF w = b.left - a.left;
    const double t = (w.x() * s.y() - w.y() * s.x()) / (r.x() * s.y() - r.y() * s.x());
    const double x = a.left.x() + t * r.x();
    return std::clamp(x, std::max(a.left.x(), b.left.x()), std::min(a.right.x(), b.right.x()));
}

// The x of every vertex and every crossing, sorted, each once; false when the outline crosses
// itself more than kMaxCrossings times. Edges are swept from left to right, each meeting only
// the edges still open at its left end.
bool stripBounds(const std::vector<Edge> &edges, const std::vector<int> &byLeft,
                 const std::vector<QPointF> &ring, std::vector<double> &bounds)
{
    bounds.clear();
    for (const QPointF &point : ring)
        bounds.push_back(point.x());
    std::size_t crossings = 0;
    std::vector<int> open;
    for (const int index : byLeft) {
        const Edge &edge = edges[std::size_t(index)];
        std::erase_if(
            open, [&](int other) { return edges[std::size_t(other)].right.x() <= edge.left.x(); });
        const double low = std::min(edge.left.y(), edge.right.y());
        const double high = std::max(edge.left.y(), edge.right.y());
        for (const int other : open) {
            const Edge &near = edges[std::size_t(other)];
            if (std::max(near.left.y(), near.right.y()) < low ||
                std::min(near.left.y(), near.right.y()) > high || !properlyCross(edge, near))
                continue;
            if (++crossings > kMaxCrossings)
                return false;
            bounds.push_back(crossingX(edge, near));
        }
        open.push_back(index);
    }
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    return true;
}

// How many edge pieces the strips hold in all.
double stripWork(const std::vector<Edge> &edges, const std::vector<double> &bounds)
{
    double work = 0;
    for (const Edge &edge : edges) {
        const auto from = std::lower_bound(bounds.begin(), bounds.end(), edge.left.x());
        const auto to = std::lower_bound(from, bounds.end(), edge.right.x());
        work += double(to - from);
    }
    return work;
}

double areaByStrips(const std::vector<Edge> &edges, const std::vector<int> &byLeft,
                    const std::vector<double> &bounds)
{
    struct Piece
    {
        double left;  // height at the strip's left side
        double right; // and at its right side
        int direction;
    };
    double area = 0;
    std::vector<int> open;
    std::vector<Piece> pieces;
    std::size_t next = 0;
    for (std::size_t strip = 0; strip + 1 < bounds.size(); ++strip) {
        const double x0 = bounds[strip];
        const double x1 = bounds[strip + 1];
        while (next < byLeft.size() && edges[std::size_t(byLeft[next])].left.x() <= x0)
            open.push_back(byLeft[next++]);
        std::erase_if(open, [&](int index) { return edges[std::size_t(index)].right.x() <= x0; });
        pieces.clear();
        for (const int index : open) {
            const Edge &edge = edges[std::size_t(index)];
            pieces.push_back({edge.heightAt(x0), edge.heightAt(x1), edge.direction});
        }
        // No two edges cross inside the strip, so their middles give their order throughout.
        std::sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) {
            return a.left + a.right < b.left + b.right;
        });
        int winding = 0;
        for (std::size_t k = 0; k + 1 < pieces.size(); ++k) {
            winding += pieces[k].direction;
            if (winding != 0)
                area += (x1 - x0) *
                        ((pieces[k + 1].left - pieces[k].left) +
                         (pieces[k + 1].right - pieces[k].right)) /
                        2;
        }
    }
    return area;
}

// The covered length of evenly spaced horizontal lines, each standing for the band around it.
double areaByLines(const std::vector<QPointF> &ring)
{
    const auto [low, high] = std::minmax_element(
        ring.begin(), ring.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
    const double bottom = low->y();
    const double height = high->y() - bottom;
    if (!(height > 0))
        return 0;
    const int lines = std::clamp(int(kMaxLineWork / double(ring.size())), kMinLines, kMaxLines);
    const double spacing = height / lines;
    struct Meeting
    {
        double x;
        int direction;
    };
    std::vector<Meeting> meetings;
    double area = 0;
    for (int line = 0; line < lines; ++line) {
        const double y = bottom + (line + 0.5) * spacing;
        meetings.clear();
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const QPointF a = ring[i];
            const QPointF b = ring[i + 1 == ring.size() ? 0 : i + 1];
            // Each edge counts from its lower end up to, not including, its upper end.
            if ((a.y() <= y) == (b.y() <= y))
                continue;
            const double x = a.x() + (b.x() - a.x()) * ((y - a.y()) / (b.y() - a.y()));
            meetings.push_back({x, a.y() < b.y() ? 1 : -1});
        }
        std::sort(meetings.begin(), meetings.end(),
                  [](const Meeting &a, const Meeting &b) { return a.x < b.x; });
        int winding = 0;
        for (std::size_t k = 0; k + 1 < meetings.size(); ++k) {
            winding += meetings[k].direction;
            if (winding != 0)
                area += (meetings[k + 1].x - meetings[k].x) * spacing;
        }
    }
    return area;
}

} // namespace

double enclosedArea(const QList<QPointF> &outline)
{
    const std::vector<QPointF> ring = ringOf(outline);
    if (ring.size() < 3)
        return 0;
    for (const QPointF &point : ring)
        if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
            return std::numeric_limits<double>::quiet_NaN();
    std::vector<Edge> edges;
    edges.reserve(ring.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const QPointF a = ring[i];
        const QPointF b = ring[i + 1 == ring.size() ? 0 : i + 1];
        // A vertical edge bounds no strip: the strips on either side of it tell its effect.
        if (a.x() < b.x())
            edges.push_back({a, b, 1});
        else if (b.x() < a.x())
            edges.push_back({b, a, -1});
    }
    std::vector<int> byLeft(edges.size());
    std::iota(byLeft.begin(), byLeft.end(), 0);
    std::sort(byLeft.begin(), byLeft.end(), [&edges](int a, int b) {
        return edges[std::size_t(a)].left.x() < edges[std::size_t(b)].left.x();
    });
    std::vector<double> bounds;
    if (!stripBounds(edges, byLeft, ring, bounds) || stripWork(edges, bounds) > kMaxStripWork)
        return areaByLines(ring);
    return areaByStrips(edges, byLeft, bounds);
}

} // namespace duvuved
