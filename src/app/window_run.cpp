#include "app/window_run.h"

#include <iostream>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "scene/scene_store.h"
#include "app/start_up.h"
#include "platform/sdl/sdl_platform.h"

namespace {

constexpr int cannot_run = 1;

}  // namespace

int run_window(const RunOptions& options) {
    auto store = make_scene_store();
    store->fixed_random_seed = options.seed;
    SdlPlatformOpening opened = open_sdl_platform();
    if (!opened.platform) {
        std::cerr << "quoravel: cannot open the window: " << opened.error << "\n"
                  << "Without a display, run it headless: quoravel --headless MODEL\n";
        return cannot_run;
    }
    Platform& platform = *opened.platform;

    switch (start_up(*store, platform, options.model_path)) {
        case StartUpOutcome::ready:
            break;
        case StartUpOutcome::cancelled:
            return 0;
        case StartUpOutcome::read_failed:
            // The window user has seen the box; the same line on standard error serves a
            // terminal. The program ends as after a cancel, with exit code 0.
            std::cerr << read_error_text << "\n";
            return 0;
        case StartUpOutcome::unavailable:
            return cannot_run;
    }
    LoopObserver runs_until_quit;
    return main_loop(*store, platform, runs_until_quit);
}
