#pragma once

#include <QTest>

// The program's own toString() of its enumerations answers QString, which Qt Test's printing
// would pick up by argument lookup; enumerations are compared with their text forms instead.
namespace QTest {

template <typename Enum>
inline bool compareByText(const Enum &a, const Enum &b, const char *actual, const char *expected,
                          const char *file, int line)
{
    return compare_helper(
        a == b, "Compared values are not the same",
        [&a] { return qstrdup(qPrintable(duvuved::toString(a))); },
        [&b] { return qstrdup(qPrintable(duvuved::toString(b))); }, actual, expected, file, line);
}

} // namespace QTest

// Lets QCOMPARE take two values of `Enum` and print them by their text form. At file scope.
#define DUVUVED_COMPARE_BY_TEXT(Enum)                                                           \
    namespace QTest {                                                                          \
    template <>                                                                                \
    inline bool qCompare(const Enum &a, const Enum &b, const char *actual,                     \
                         const char *expected, const char *file, int line)                     \
    {                                                                                          \
        return compareByText(a, b, actual, expected, file, line);                              \
    }                                                                                          \
    }
