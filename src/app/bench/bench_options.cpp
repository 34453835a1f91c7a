/*
 * Turns the command line into BenchOptions, or into an exit code when the run must not start.
 * CLI11 only collects --modes, --frames and --threads as raw text; take_modes and take_number
 * check them afterwards, so that a bad value gets a message of this program's own. The first bad
 * value ends the parsing with usage_error. Options not given leave the defaults of BenchOptions
 * standing, except for the modes, whose empty list is filled with every mode.
 */
#include "app/bench/bench_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <string_view>

#include "app/decimal_number.h"

namespace {

constexpr int usage_error = 2;
constexpr std::uint32_t max_frames = 1'000'000;
constexpr unsigned max_threads = 256;

bool take_number(const char* option, const std::string& text, std::uint32_t min, std::uint32_t max,
                 std::uint32_t& value) {
    // parse_number is given only the upper bound, so the lower one is tested here. The value is
    // written only on success; a refused text leaves the caller's variable as it was.
    const auto parsed = parse_number(text, max);
    if (!parsed || *parsed < min) {
        std::cerr << "quoravel bench: " << option << ": expected a whole number from " << min << " to " << max
                  << ", got \"" << text << "\"\n";
        return false;
    }
    value = static_cast<std::uint32_t>(*parsed);
    return true;
}

// "1,2,9": render mode numbers separated by commas, each at most once.
bool take_modes(const std::string& text, std::vector<RenderMode>& modes) {
    // Numbers accepted ahead of a bad one stay in the list on failure, so it may be used only when
    // true comes back.
    modes.clear();
    std::string_view rest = text;
    while (true) {
        const auto comma = rest.find(',');
        // Without a comma the position is npos and substr takes all that is left. For "1,9" the
        // first turn parses "1" and drops two characters, the second parses "9" and ends the loop.
        const auto mode = parse_number(rest.substr(0, comma), render_mode_count - 1);
        // mode is tested first because it must not be dereferenced when the parsing failed.
        const bool repeated =
            mode && std::find(modes.begin(), modes.end(), static_cast<RenderMode>(*mode)) != modes.end();
        if (!mode || repeated) {
            std::cerr << "quoravel bench: --modes: expected render mode numbers from 0 to " << render_mode_count - 1
                      << " separated by commas, each once, got \"" << text << "\"\n";
            return false;
        }
        modes.push_back(static_cast<RenderMode>(*mode));
        if (comma == std::string_view::npos) return true;
        rest.remove_prefix(comma + 1);
    }
}

// CLI11 calls this from app.exit to word an error; a request for help prints the help text
// instead.
std::string failure_text(const CLI::App* /*app*/, const CLI::Error& error) {
    return std::string("quoravel bench: ") + error.what() + "\nRun quoravel bench --help for the options.\n";
}

}  // namespace

std::variant<BenchOptions, int> parse_bench_options(int argc, const char* const* argv) {
    BenchOptions options;
    CLI::App app{"Times every render mode on each model over one turn: clear, vertex work, faces and "
                 "presentation, median and minimum of several rounds, beside a yardstick of the machine.",
                 "quoravel bench"};
    // As for the program's own options: "/x" is a path on every platform, never an option.
    app.allow_windows_style_options(false);
    app.failure_message(failure_text);
    app.footer("Exit codes: 0 success, 1 failure (a model that cannot be read, a file that cannot be written, "
               "a peer that does not draw our frame), 2 a command line it cannot use.");

    std::string modes;
    std::string frames;
    std::string threads;
    std::string csv_file;
    std::string json_file;
    std::string chart_file;
    app.add_option("MODEL", options.models, "3DS or ASC mesh files")->required();
    auto* modes_option =
        app.add_option("--modes", modes,
                       "render modes to time, e.g. 1,2,9 (default all " + std::to_string(render_mode_count) + ")")
            ->type_name("LIST");
    auto* frames_option =
        app.add_option("--frames", frames, "frames timed per round, from frame 0 (default 256, one turn)")
            ->type_name("N");
    auto* threads_option =
        app.add_option("--threads", threads, "drawing threads (default 1, 0 one per CPU it may run on)")->type_name("N");
    app.add_flag("--peer", options.peer,
                 "also time the same frames through Mesa's llvmpipe (OSMesa), with one and with all threads");
    auto* csv_option = app.add_option("--csv", csv_file, "write the figures as CSV")->type_name("FILE");
    auto* json_option = app.add_option("--json", json_file, "write the figures as JSON")->type_name("FILE");
    auto* chart_option =
        app.add_option("--chart", chart_file,
                       "draw the frame times as a bar chart: SVG, or PNG when FILE ends in .png")
            ->type_name("FILE");
    // The parent run's way of asking this program, started again, for the peer's figures.

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 throws for --help as well as for errors. exit prints the fitting text and returns
        // 0 for help; its various other codes are all folded into usage_error.
        return app.exit(error) == 0 ? 0 : usage_error;
    }

    // An option pointer tests true through its Option only when the option was given, which tells
    // an absent --modes from one with an empty text.
    if (*modes_option) {
        if (!take_modes(modes, options.modes)) return usage_error;
    } else {
        for (int mode = 0; mode < render_mode_count; ++mode) options.modes.push_back(static_cast<RenderMode>(mode));
    }
    // The text is checked only when the option was given; otherwise it is empty and the default of
    // 256 frames stays.
    if (*frames_option && !take_number("--frames", frames, 1, max_frames, options.frames)) return usage_error;
    // take_number fills a std::uint32_t while options.threads is unsigned, hence the detour.
    // Starting from the default makes the copy back harmless when --threads is absent.
    std::uint32_t thread_count = options.threads;
    if (*threads_option && !take_number("--threads", threads, 0, max_threads, thread_count)) return usage_error;
    options.threads = thread_count;
    // An empty path is kept, so that the check of the outputs refuses it rather than skip it.
    if (*csv_option) options.csv_file = csv_file;
    if (*json_option) options.json_file = json_file;
    if (*chart_option) options.chart_file = chart_file;
    return options;
}
