/*
 * Counts the CPUs in the calling thread's affinity mask, or the hardware threads when that mask
 * cannot be read.
 */
#include "pipeline/usable_cpus.h"

#include <sched.h>

#include <algorithm>
#include <thread>

std::uint32_t usable_cpu_count() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) {
        return static_cast<std::uint32_t>(std::max(1, CPU_COUNT(&cpus)));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}
