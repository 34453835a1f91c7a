/*
 * Collects the circumstances of a benchmark run, namely build, processor, CPU counts, time and
 * seed, into one record. Build facts come from macros set at compile time, the rest is read from
 * the system on each call.
 */
#include "app/bench/bench_context.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "app/bench/bench_scene.h"
#include "pipeline/usable_cpus.h"

namespace {

// The first "model name" of /proc/cpuinfo; systems without the file give "unknown".
std::string processor_model() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        if (!line.starts_with("model name")) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) break;
        // Skips the blanks after the colon; a line with no value is passed over and the search
        // goes on.
        const auto first = line.find_first_not_of(" \t", colon + 1);
        if (first != std::string::npos) return line.substr(first);
    }
    return "unknown";
}

std::string utc_now() {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // Flooring to whole days gives midnight, so now - day is the time of day: 90,061 seconds after
    // the epoch is 1970-01-02T01:01:01Z.
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{now - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

}  // namespace

BenchContext bench_context() {
    const std::string build_type = QUORAVEL_BUILD_TYPE;
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of 1.
    return {QUORAVEL_VERSION,
            build_type.empty() ? "unspecified" : build_type,
            QUORAVEL_COMPILER,
            processor_model(),
            std::max(1u, std::thread::hardware_concurrency()),
            usable_cpu_count(),
            utc_now(),
            bench_seed};
}
