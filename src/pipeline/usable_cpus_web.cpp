// A page's program runs on the browser's one main thread (the build starts no workers).
#include "pipeline/usable_cpus.h"

std::uint32_t usable_cpu_count() { return 1; }
