#include "app/window_run.h"

#include <chrono>
#include <iomanip>
#include <iostream>
#include <string_view>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "scene/scene_store.h"
#include "app/start_settings.h"
#include "app/start_up.h"
#include "pipeline/frame_threads.h"
#include "pipeline/render_modes.h"
#include "platform/native_window.h"

namespace {

constexpr int cannot_run = 1;

// --fps: once a second, the mode name, the frame rate and the mean milliseconds of a frame
// spent in render_frame ("drawing") and in the copies, text and present ("presenting"); the
// rest of a frame is the 2 ms sleep and the message.
class FrameRateObserver final : public LoopObserver {
public:
    explicit FrameRateObserver(const SceneStore& store) : store_(store), period_start_(Clock::now()) {}

    bool may_start(std::uint64_t /*iteration*/) override {
        const Clock::time_point now = Clock::now();
        if (frames_ > 0 && now - period_start_ >= std::chrono::seconds(1)) report(now);
        frame_start_ = now;
        return true;
    }
    void frame_rendered(std::uint64_t /*iteration*/, const SceneStore& /*store*/) override {
        rendered_ = Clock::now();
        drawing_ += rendered_ - frame_start_;
    }
    void frame_presented(std::uint64_t /*iteration*/) override {
        presenting_ += Clock::now() - rendered_;
        ++frames_;
    }

private:
    using Clock = std::chrono::steady_clock;
    using Milliseconds = std::chrono::duration<double, std::milli>;

    void report(Clock::time_point now) {
        const double frames = static_cast<double>(frames_);
        const double period = Milliseconds(now - period_start_).count();
        std::cout << std::fixed << std::setprecision(1) << trimmed_mode_name(store_.render_mode) << ": " << frames * 1000.0 / period << " fps, "
                  << std::setprecision(2) << period / frames << " ms per frame (" << Milliseconds(drawing_).count() / frames
                  << " ms drawing, " << Milliseconds(presenting_).count() / frames << " ms presenting)" << std::endl;
        frames_ = 0;
        drawing_ = presenting_ = Clock::duration::zero();
        period_start_ = now;
    }

    const SceneStore& store_;
    Clock::time_point period_start_;
    std::uint64_t frames_ = 0;
    Clock::time_point frame_start_;
    Clock::time_point rendered_;
    Clock::duration drawing_ = Clock::duration::zero();
    Clock::duration presenting_ = Clock::duration::zero();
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
    if (options.fps) {
        FrameRateObserver frame_rate(*store);
        return main_loop(*store, platform, frame_rate, threads);
    }
    LoopObserver runs_until_quit;
    return main_loop(*store, platform, runs_until_quit, threads);
}
