#include "app/bench/frame_timing.h"

#include <chrono>
#include <vector>

#include "app/present_view.h"
#include "pipeline/draw_faces.h"
#include "pipeline/frame_threads.h"
#include "pipeline/render_frame.h"
#include "pipeline/render_modes.h"
#include "platform/platform.h"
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

}  // namespace

FrameFigures time_our_frames(SceneStore& store, FrameThreads& threads, Platform& platform,
                             std::uint32_t frames, const RoundStarted& round_started) {
    RoundTimes rounds;
    for (int round = 1; round <= bench_rounds; ++round) {
        round_started(round);
        Clock::duration clear{};
        Clock::duration vertex{};
        Clock::duration faces{};
        Clock::duration present{};
        store.frame_counter = 0;
        for (std::uint32_t frame = 0; frame < frames; ++frame) {
            const auto start = Clock::now();
            clear_frame_buffers(store, threads);
            const auto cleared = Clock::now();
            transform_frame_vertices(store, threads);
            const auto transformed = Clock::now();
            draw_faces(store, threads);
            const auto drawn = Clock::now();
            store.frame_counter = (store.frame_counter + 1) % 256;
            present_view(store, platform);
            platform.text_out(10, 10, render_mode_name(store.render_mode));
            platform.present();
            const auto presented = Clock::now();
            clear += cleared - start;
            vertex += transformed - cleared;
            faces += drawn - transformed;
            present += presented - drawn;
        }
        const double per_frame = 1.0 / frames;
        rounds.clear.push_back(milliseconds(clear) * per_frame);
        rounds.vertex.push_back(milliseconds(vertex) * per_frame);
        rounds.faces.push_back(milliseconds(faces) * per_frame);
        rounds.present.push_back(milliseconds(present) * per_frame);
        rounds.drawing.push_back(milliseconds(clear + vertex + faces) * per_frame);
        rounds.total.push_back(milliseconds(clear + vertex + faces + present) * per_frame);
    }
    store.frame_counter = 0;
    return {summarise_rounds(rounds.clear),   summarise_rounds(rounds.vertex),
            summarise_rounds(rounds.faces),   summarise_rounds(rounds.present),
            summarise_rounds(rounds.total),   summarise_rounds(rounds.drawing)};
}
