// What a bench's figures were measured on and with, so that two runs' figures can be told
// apart: the program and its build, the processor and the CPUs the run could use, the date.
#pragma once

#include <cstdint>
#include <string>

struct BenchContext {
    std::string version;     // the program's
    std::string build_type;  // CMake's build type, "unspecified" when none was set
    std::string compiler;    // "GNU 12.2.0"
    std::string processor;   // the model name the operating system gives, "unknown" without one
    unsigned logical_cpus = 0;   // the machine's
    unsigned affinity_cpus = 0;  // those this process may run on
    std::string date;        // UTC, "2024-05-01T12:34:56Z"
    std::uint16_t seed = 0;  // of every start-up
};

// The context of this run, as of now.
BenchContext bench_context();
