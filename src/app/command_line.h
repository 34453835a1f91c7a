// The program's command line: `quoravel [--seed N] [MODEL]` for the window, and
// `quoravel --headless [options] MODEL` for a run without a display.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "app/start_settings.h"
#include "platform/headless/input_tokens.h"

struct RunOptions {
    bool headless = false;
    std::optional<std::string> model_path;
    std::optional<std::uint16_t> seed;
    bool fps = false;  // window only: the frame rate once a second on standard output
    std::uint32_t threads = 1;  // band threads of the frames and start-up maps; 0: one per CPU it may run on
    StartSettings start;        // window and headless runs: the settings of the first frame
    bool overlay = false;       // window and headless runs: timings and settings beside the mode name
    // Headless only.
    std::uint64_t frames = 1;
    std::vector<ScriptedInput> keys;  // all queued before the first frame
    std::set<std::uint64_t> dump_frames;
    std::set<std::uint64_t> dump_windows;
    bool dump_panel = false;  // the 400 x 400 panel_buffer beside each --dump frame
    bool stats = false;
    std::filesystem::path out_dir = ".";
    // `quoravel sheet` only (its MODEL and --seed fill the fields above).
    bool sheet = false;
    std::uint64_t sheet_frame = 0;
    std::filesystem::path sheet_out = "sheet.png";
    // `quoravel info` only.
    bool info = false;
    std::vector<std::string> info_models;
    bool json = false;
    // `quoravel convert` only.
    bool convert = false;
    std::string convert_in;
    std::string convert_out;
    bool normalised = false;
};

// The options, or the exit code when the program must end now: 0 after --help or --version,
// 2 after a message on standard error about options it cannot use.
std::variant<RunOptions, int> parse_command_line(int argc, const char* const* argv);
