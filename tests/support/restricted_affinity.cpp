/*
 * Keeps the lowest-numbered CPUs of the calling thread's set and restores the saved set on
 * destruction. From CPUs 2, 3, 5 and 7 with most 2, it keeps 2 and 3.
 */
#include "support/restricted_affinity.h"

#include <sched.h>

#include <cstring>

// The set is copied into the 128 bytes of saved_.
static_assert(sizeof(cpu_set_t) <= 128);

RestrictedAffinity::RestrictedAffinity(int most) {
    cpu_set_t saved;
    CPU_ZERO(&saved);
    sched_getaffinity(0, sizeof saved, &saved);
    std::memcpy(saved_, &saved, sizeof saved);
    cpu_set_t narrow;
    CPU_ZERO(&narrow);
    for (int cpu = 0; cpu < CPU_SETSIZE && count_ < static_cast<std::uint32_t>(most); ++cpu) {
        if (!CPU_ISSET(cpu, &saved)) continue;
        CPU_SET(cpu, &narrow);
        ++count_;
    }
    applied_ = sched_setaffinity(0, sizeof narrow, &narrow) == 0;
}

RestrictedAffinity::~RestrictedAffinity() {
    cpu_set_t saved;
    std::memcpy(&saved, saved_, sizeof saved);
    sched_setaffinity(0, sizeof saved, &saved);
}
