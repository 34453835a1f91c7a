// Quoravel SSE2: the window program, the same main loop headless with --headless, or the
// sheet of all render modes, or the bench of their frame times, or what a model file holds
// (info), or its mesh in another format (convert).
#include <string_view>
#include <variant>

#include "app/command_line.h"
#include "app/guarded_run.h"
#include "app/headless_run.h"
#include "app/mode_sheet.h"
#include "app/model_convert.h"
#include "app/model_info.h"
#include "app/window_run.h"
#include "app/bench/bench_command.h"

int main(int argc, char** argv) {
    return guarded_run([&] {
        if (argc > 1 && std::string_view(argv[1]) == "bench") return run_bench_command(argc - 1, argv + 1);
        auto parsed = parse_command_line(argc, argv);
        if (const int* exit_code = std::get_if<int>(&parsed)) return *exit_code;
        const auto& options = std::get<RunOptions>(parsed);
        if (options.sheet) return run_sheet(options);
        if (options.info) return run_info(options.info_models, options.json);
        if (options.convert) return run_convert(options.convert_in, options.convert_out, options.normalised);
        return options.headless ? run_headless(options) : run_window(options);
    });
}
