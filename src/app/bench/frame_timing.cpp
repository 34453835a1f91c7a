/*
 * Runs one round of frames and splits its wall time among the stages, then condenses several
 * rounds into FrameFigures. time_our_round passes a StageClock to frame_step as its watcher, and
 * the clock adds the time between marks to the stage that has just ended. Sums are kept in the
 * clock's own units and divided by the frame count only at the end of the round.
 */
#include "app/bench/frame_timing.h"

#include <chrono>
#include <vector>

#include "app/bench/yardstick.h"
#include "app/frame_step.h"
#include "scene/scene_store.h"

namespace {

using Clock = std::chrono::steady_clock;

// Some 2 ms a round for both, against the hundreds its frames take.
constexpr int yardstick_passes = 8;

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The time of each stage of the frame steps of one round, summed: every mark closes the stage
// that began at the mark before it, the first at start().
class StageClock final : public FrameStepWatcher {
public:
    // Has to run ahead of each frame: without it the first stage would also be charged with
    // whatever passed since the previous mark.
    void start() { last_ = Clock::now(); }
    void stage_ended(RenderStage stage) override {
        switch (stage) {
            case RenderStage::buffers_cleared: close(clear); break;
            case RenderStage::vertices_transformed: close(vertex); break;
            case RenderStage::faces_drawn: close(faces); break;
        }
    }
    void frame_presented() override { close(present); }

    Clock::duration clear{};
    Clock::duration vertex{};
    Clock::duration faces{};
    Clock::duration present{};

private:
    void close(Clock::duration& stage) {
        // One reading both ends this stage and begins the next, so no time is lost between them:
        // marks at 3 and 5 ms after the start add 3 and 2.
        const auto now = Clock::now();
        stage += now - last_;
        last_ = now;
    }

    Clock::time_point last_;
};

}  // namespace

OurRound time_our_round(SceneStore& store, FrameThreads& threads, Platform& platform, std::uint32_t frames) {
    // Both yardsticks run before the clock starts, so their time enters none of the stages.
    const double yardstick = time_yardstick(store, yardstick_passes);
    const double compute = time_compute_yardstick(yardstick_passes);
    StageClock clock;
    store.frame_counter = 0;
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        clock.start();
        frame_step(store, threads, platform, clock);
    }
    store.frame_counter = 0;
    // frames must not be 0. With 256 frames, a stage that took 512 ms in all gives 2 ms per frame.
    const double per_frame = 1.0 / frames;
    return {milliseconds(clock.clear) * per_frame, milliseconds(clock.vertex) * per_frame,
            milliseconds(clock.faces) * per_frame, milliseconds(clock.present) * per_frame, yardstick, compute};
}

FrameFigures summarise_our_rounds(const std::vector<OurRound>& rounds) {
    // Picks one number out of each round and summarises that series on its own, so the medians of
    // two figures may come from different rounds.
    const auto summary = [&](auto value) {
        std::vector<double> values;
        for (const OurRound& round : rounds) values.push_back(value(round));
        return summarise_rounds(std::move(values));
    };
    // The order follows the fields of FrameFigures, which are filled by position. Total and
    // drawing are added up within each round first, since the medians of the stages need not sum
    // to the median of the whole.
    return {summary([](const OurRound& r) { return r.clear; }),
            summary([](const OurRound& r) { return r.vertex; }),
            summary([](const OurRound& r) { return r.faces; }),
            summary([](const OurRound& r) { return r.present; }),
            summary([](const OurRound& r) { return drawing_ms(r) + r.present; }),
            summary([](const OurRound& r) { return drawing_ms(r); }),
            summary([](const OurRound& r) { return r.yardstick; }),
            summary([](const OurRound& r) { return r.compute; })};
}
