// How many processors this process may run on: the CPUs of its affinity, which a `taskset` or
// a container's CPU set narrows below the machine's count. One thread per usable CPU is what
// "--threads 0" means everywhere.
#pragma once

#include <cstdint>

// At least 1.
std::uint32_t usable_cpu_count();
