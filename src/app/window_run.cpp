#include "app/window_run.h"

#include <chrono>
#include <iomanip>
#include <iostream>
#include <string_view>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/mode_frame_times.h"
#include "scene/scene_store.h"
#include "app/start_settings.h"
#include "app/start_up.h"
#include "app/thread_shortfall.h"
#include "app/timing_overlay.h"
#include "pipeline/frame_threads.h"
#include "pipeline/render_modes.h"
#include "platform/native_window.h"

namespace {

constexpr int cannot_run = 1;

// --fps: once a second, the mode name, the frame rate and the mean milliseconds of a frame
// spent in render_frame ("drawing") and in the copies, text and present ("presenting"); the
// rest of a frame is the 2 ms sleep and the message. A change of mode starts the second again,
// so that no line mixes two modes' frames.
class FrameRateObserver final : public LoopObserver {
public:
    explicit FrameRateObserver(const SceneStore& store) : store_(store) {}

    bool may_start(std::uint64_t /*iteration*/) override {
        const Clock::time_point now = Clock::now();
        if (times_.frames() > 0 && now - times_.first_started() >= std::chrono::seconds(1)) report(now);
        times_.frame_started(now);
        return true;
    }
    void frame_rendered(std::uint64_t /*iteration*/, const SceneStore& store) override {
        times_.frame_drawn(Clock::now(), store.render_mode);
    }
    void frame_presented(std::uint64_t /*iteration*/) override { times_.frame_presented(Clock::now()); }

private:
    using Clock = ModeFrameTimes::Clock;
    using Milliseconds = std::chrono::duration<double, std::milli>;

    void report(Clock::time_point now) {
        const double frames = static_cast<double>(times_.frames());
        const double period = Milliseconds(now - times_.first_started()).count();
        std::cout << std::fixed << std::setprecision(1) << trimmed_mode_name(store_.render_mode) << ": "
                  << frames * 1000.0 / period << " fps, " << std::setprecision(2) << period / frames
                  << " ms per frame (" << times_.mean_drawing_ms() << " ms drawing, " << times_.mean_presenting_ms()
                  << " ms presenting)" << std::endl;
        times_.restart();
    }

    const SceneStore& store_;
    ModeFrameTimes times_;
};

}  // namespace

int run_window(const RunOptions& options) {
    auto store = make_scene_store();
    store->fixed_random_seed = options.seed;
    NativeWindowOpening opened = open_native_window();
    if (!opened.platform) {
        std::cerr << "quoravel: cannot open the window: " << opened.error << "\n"
                  << "Without a display, run it headless: quoravel --headless MODEL\n";
        return cannot_run;
    }
    Platform& platform = *opened.platform;

    FrameThreads threads(options.threads);
    tell_thread_shortfall(threads);
    switch (start_up(*store, platform, options.model_path, threads)) {
        case StartUpOutcome::ready:
            break;
        case StartUpOutcome::cancelled:
            return 0;
        case StartUpOutcome::read_failed:
            // The message box has told the user, or standard error where no box can be shown.
        case StartUpOutcome::unavailable:
            return cannot_run;
    }
    reach_start_settings(*store, platform, threads, options.start);
    FrameRateObserver frame_rate(*store);
    LoopObserver runs_until_quit;
    LoopObserver& observer = options.fps ? static_cast<LoopObserver&>(frame_rate) : runs_until_quit;
    if (options.overlay) {
        TimingOverlay overlay(observer, threads.count());
        return main_loop(*store, platform, overlay, threads);
    }
    return main_loop(*store, platform, observer, threads);
}
