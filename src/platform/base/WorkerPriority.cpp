/*
 * Moves single threads between a lowered and a normal scheduling level on Linux, and compiles to
 * calls without effect elsewhere. The flag is atomic because any thread may read it while another
 * sets it.
 */
#include "platform/base/WorkerPriority.h"

#include <atomic>

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine {

namespace {
std::atomic<bool> lowering{true};
} // namespace

void SetWorkerPriorityLowering(bool on) { lowering = on; }

void LowerThisThreadsPriority() {
    if (!lowering) return;
#if defined(__linux__)
    // On Linux both settings belong to the thread, not the process.
    sched_param none{};
    // The nice value is only the fallback for when the idle class is refused.
    if (sched_setscheduler(0, SCHED_IDLE, &none) == 0) return;
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
#endif
}

long ThisThreadsId() {
#if defined(__linux__)
    return static_cast<long>(syscall(SYS_gettid));
#else
    return 0;
#endif
}

void RestoreThreadPriority(long threadId) {
#if defined(__linux__)
    // Both calls below read id 0 as the calling thread.
    if (threadId <= 0) return;
    sched_param none{};
    sched_setscheduler(static_cast<pid_t>(threadId), SCHED_OTHER, &none);
    setpriority(PRIO_PROCESS, static_cast<id_t>(threadId), 0);
#else
    (void)threadId;
#endif
}

} // namespace engine
