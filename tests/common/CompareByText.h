#pragma once

#include "base/WorkflowTypes.h"
#include "base/widgets/Severity.h"
#include "specimens/Specimen.h"
#include "specimens/editing/EditMode.h"

#include <QTest>

// The program's own toString() of its enumerations answers QString, which Qt Test's printing
// would pick up by argument lookup; enumerations are compared with their text forms instead.
// The comparisons live here once, so test files compiled together in one unit share them.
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

// Lets QCOMPARE take two values of `Enum` and print them by their text form.
#define DUVUVED_COMPARE_BY_TEXT(Enum)                                                              \
    template <>                                                                                    \
    inline bool qCompare(const Enum &a, const Enum &b, const char *actual, const char *expected,   \
                         const char *file, int line)                                               \
    {                                                                                              \
        return compareByText(a, b, actual, expected, file, line);                                  \
    }

DUVUVED_COMPARE_BY_TEXT(duvuved::AnalysisMode)
DUVUVED_COMPARE_BY_TEXT(duvuved::SpecimenType)
DUVUVED_COMPARE_BY_TEXT(duvuved::Severity)
DUVUVED_COMPARE_BY_TEXT(duvuved::WorkflowStep)
DUVUVED_COMPARE_BY_TEXT(duvuved::DrawingTool)
DUVUVED_COMPARE_BY_TEXT(duvuved::EditMode)

#undef DUVUVED_COMPARE_BY_TEXT

} // namespace QTest
