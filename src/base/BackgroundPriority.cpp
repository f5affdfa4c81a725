#include "BackgroundPriority.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace duvuved {

namespace {

#if defined(__linux__)
// Niceness of the background threads: CFS then gives a waiting interface thread about nine
// times their share of a core.
constexpr int kBackgroundNiceness = 10;

// On Linux each thread has a niceness of its own, set through its thread id.
id_t currentThreadId()
{
    return id_t(syscall(SYS_gettid));
}
#endif

} // namespace

void giveWayToInterface()
{
#if defined(__linux__)
    if (threadNiceness() < kBackgroundNiceness)
        setpriority(PRIO_PROCESS, currentThreadId(), kBackgroundNiceness);
#endif
}

int threadNiceness()
{
#if defined(__linux__)
    errno = 0;
    const int niceness = getpriority(PRIO_PROCESS, currentThreadId());
    return errno == 0 ? niceness : 0;
#else
    return 0;
#endif
}

} // namespace duvuved
