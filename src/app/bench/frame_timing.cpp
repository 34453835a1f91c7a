#include "app/bench/frame_timing.h"

#include <chrono>
#include <vector>

#include "app/frame_step.h"
#include "scene/scene_store.h"

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

struct RoundTimes {
    std::vector<double> clear;
    std::vector<double> vertex;
    std::vector<double> faces;
    std::vector<double> present;
    std::vector<double> total;
    std::vector<double> drawing;
};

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

FrameFigures time_our_frames(SceneStore& store, FrameThreads& threads, Platform& platform,
                             std::uint32_t frames, const RoundStarted& round_started) {
    RoundTimes rounds;
    for (int round = 1; round <= bench_rounds; ++round) {
        round_started(round);
        StageClock clock;
        store.frame_counter = 0;
        for (std::uint32_t frame = 0; frame < frames; ++frame) {
            clock.start();
            frame_step(store, threads, platform, clock);
        }
        const double per_frame = 1.0 / frames;
        const Clock::duration drawing = clock.clear + clock.vertex + clock.faces;
        rounds.clear.push_back(milliseconds(clock.clear) * per_frame);
        rounds.vertex.push_back(milliseconds(clock.vertex) * per_frame);
        rounds.faces.push_back(milliseconds(clock.faces) * per_frame);
        rounds.present.push_back(milliseconds(clock.present) * per_frame);
        rounds.drawing.push_back(milliseconds(drawing) * per_frame);
        rounds.total.push_back(milliseconds(drawing + clock.present) * per_frame);
    }
    store.frame_counter = 0;
    return {summarise_rounds(rounds.clear),   summarise_rounds(rounds.vertex),
            summarise_rounds(rounds.faces),   summarise_rounds(rounds.present),
            summarise_rounds(rounds.total),   summarise_rounds(rounds.drawing)};
}
