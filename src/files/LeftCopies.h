#pragma once

#include "RecoveryClaim.h"
#include "RecoveryCopy.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace duvuved {

// A copy left by a program that is no longer running, claimed by this one while it is offered.
struct LeftCopy
{
    RecoveryClaim claim;
    RecoveredCopy copy;
};

// The recovery copies in a folder that no running program keeps: each running program writes a
// copy of its own, named with a token of its own and claimed by a lock beside it, so a copy
// whose lock can be claimed was left by a program that ended without closing. Every copy found
// is claimed for this program, so that a program starting at the same time offers none of
// them twice.
struct LeftCopies
{
    std::vector<LeftCopy> readable; // newest first
    // Copies that could not be read, set aside under these names (in the same folder).
    QStringList unreadable;
    // Copies written by a later program, set aside under these names.
    QStringList newer;

    static LeftCopies claimIn(const QString &folder);

    // A new copy's path in `folder`, for a program starting to keep its work there.
    static QString newCopyPath(const QString &folder);
    // Whether a file of that name is a copy kept for a running program. A copy named
    // "recovery.json", from a program that kept a single copy for every window, counts too.
    static bool isCopyName(const QString &name);
};

} // namespace duvuved
