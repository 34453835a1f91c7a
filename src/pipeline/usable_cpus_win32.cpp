// The process affinity mask's bits; a process in one processor group of at most 64 CPUs,
// which is where Windows starts a process that asks for nothing else.
#include "pipeline/usable_cpus.h"

#include <windows.h>

#include <algorithm>
#include <bit>
#include <thread>

std::uint32_t usable_cpu_count() {
    DWORD_PTR process_mask = 0;
    DWORD_PTR system_mask = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process_mask, &system_mask) && process_mask != 0) {
        return static_cast<std::uint32_t>(std::popcount(static_cast<std::uint64_t>(process_mask)));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}
