// The command line of `quoravel bench`: which models, modes and frames are timed, and where
// the figures go besides the table on standard output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "scene/settings.h"

struct BenchOptions {
    std::vector<std::string> models;
    std::vector<RenderMode> modes;  // in the order given, every mode by default
    std::uint32_t frames = 256;     // frames 0 to frames - 1, the counter wrapping after 255
    unsigned threads = 1;           // 0: one per CPU it may run on
    bool peer = false;
    std::optional<std::filesystem::path> csv_file;
    std::optional<std::filesystem::path> json_file;
    std::optional<std::filesystem::path> chart_file;
};

// argv[0] is "bench". The options, or the exit code when the program must end now: 0 after
// --help, 2 after a message on standard error about options it cannot use.
std::variant<BenchOptions, int> parse_bench_options(int argc, const char* const* argv);
