#include "app/bench/frame_timing.h"

#include <chrono>
#include <utility>
#include <vector>

#include "app/frame_step.h"
#include "scene/scene_store.h"

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The time of each stage of the frame steps of one round, summed: every mark closes the stage
// that began at the mark before it, the first at start().
class StageClock final : public FrameStepWatcher {
public:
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
        const auto now = Clock::now();
        stage += now - last_;
        last_ = now;
    }

    Clock::time_point last_;
};

}  // namespace

RoundFigures time_our_round(SceneStore& store, FrameThreads& threads, Platform& platform,
                            std::uint32_t frames) {
    StageClock clock;
    store.frame_counter = 0;
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        clock.start();
        frame_step(store, threads, platform, clock);
    }
    store.frame_counter = 0;
    const double per_frame = 1.0 / frames;
    const Clock::duration drawing = clock.clear + clock.vertex + clock.faces;
    return {milliseconds(clock.clear) * per_frame,   milliseconds(clock.vertex) * per_frame,
            milliseconds(clock.faces) * per_frame,   milliseconds(clock.present) * per_frame,
            milliseconds(drawing + clock.present) * per_frame, milliseconds(drawing) * per_frame};
}

FrameFigures summarise_our_rounds(const std::vector<RoundFigures>& rounds) {
    const auto stage = [&](double RoundFigures::*figure) {
        std::vector<double> values;
        for (const RoundFigures& round : rounds) values.push_back(round.*figure);
        return summarise_rounds(std::move(values));
    };
    return {stage(&RoundFigures::clear),   stage(&RoundFigures::vertex),
            stage(&RoundFigures::faces),   stage(&RoundFigures::present),
            stage(&RoundFigures::total),   stage(&RoundFigures::drawing)};
}
