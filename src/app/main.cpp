// Quoravel SSE2: the window program, the same main loop headless with --headless, or the
// sheet of all render modes.
#include <variant>

#include "app/command_line.h"
#include "app/headless_run.h"
#include "app/mode_sheet.h"
#include "app/window_run.h"

int main(int argc, char** argv) {
    auto parsed = parse_command_line(argc, argv);
    if (const int* exit_code = std::get_if<int>(&parsed)) return *exit_code;
    const auto& options = std::get<RunOptions>(parsed);
    if (options.sheet) return run_sheet(options);
    return options.headless ? run_headless(options) : run_window(options);
}
