#include "ExactOrientation.h"

#include <cmath>
#include <limits>

namespace duvuved {

namespace {

// An exact sum of doubles kept as components of increasing magnitude that do not overlap, so
// its sign is the sign of its largest component.
class Expansion
{
public:
    void add(double value)
    {
        double carry = value;
        int kept = 0;
        for (int i = 0; i < m_count; ++i) {
            const auto [sum, error] = twoSum(carry, m_parts[i]);
            if (error != 0)
                m_parts[kept++] = error;
            carry = sum;
        }
        if (carry != 0)
            m_parts[kept++] = carry;
        m_count = kept;
    }

    int sign() const
    {
        if (m_count == 0)
            return 0;
        return m_parts[m_count - 1] > 0 ? 1 : -1;
    }

private:
    struct Pair
    {
        double sum;
        double error;
    };

    static Pair twoSum(double a, double b)
    {
        const double sum = a + b;
        const double bPart = sum - a;
        const double aPart = sum - bPart;
        return {sum, (a - aPart) + (b - bPart)};
    }

    // Sixteen exact parts are added; a sum of n parts keeps at most n components.
    double m_parts[40] = {};
    int m_count = 0;
};

// A difference of two doubles as an exact sum of two doubles.
struct Difference
{
    double high;
    double low;
};

Difference exactDifference(double a, double b)
{
    const double high = a - b;
    const double bPart = a - high;
    const double aPart = high + bPart;
    return {high, (a - aPart) + (bPart - b)};
}

int exactSign(QPointF a, QPointF b, QPointF c)
{
    const Difference dx1 = exactDifference(b.x(), a.x());
    const Difference dy1 = exactDifference(b.y(), a.y());
    const Difference dx2 = exactDifference(c.x(), a.x());
    const Difference dy2 = exactDifference(c.y(), a.y());
    Expansion sum;
    const auto addProduct = [&sum](double p, double q, double sign) {
        const double product = p * q;
        const double error = std::fma(p, q, -product);
        sum.add(sign * error);
        sum.add(sign * product);
    };
    for (double p : {dx1.low, dx1.high})
        for (double q : {dy2.low, dy2.high})
            addProduct(p, q, 1.0);
    for (double p : {dy1.low, dy1.high})
        for (double q : {dx2.low, dx2.high})
            addProduct(p, q, -1.0);
    return sum.sign();
}

} // namespace

int exactOrientation(QPointF a, QPointF b, QPointF c)
{
    const double left = (b.x() - a.x()) * (c.y() - a.y());
    const double right = (b.y() - a.y()) * (c.x() - a.x());
    const double estimate = left - right;
    // The bound on the estimate's rounding error for this determinant.
    constexpr double kEpsilon = std::numeric_limits<double>::epsilon() / 2;
    constexpr double kBound = (3.0 + 16.0 * kEpsilon) * kEpsilon;
    const double bound = kBound * (std::abs(left) + std::abs(right));
    if (estimate > bound)
        return 1;
    if (-estimate > bound)
        return -1;
    return exactSign(a, b, c);
}

} // namespace duvuved
