#include "app/bench/peer/peer_timing.h"

#include <GL/gl.h>

#include <chrono>
#include <vector>

#include "app/bench/peer/peer_scene.h"
#include "scene/scene_store.h"

StageFigures time_peer_frames(PeerScene& scene, const SceneStore& store, RenderMode mode, std::uint32_t frames,
                              const RoundStarted& round_started) {
    using Clock = std::chrono::steady_clock;
    // The matrices of every view of the turn, made before the clock runs.
    std::vector<PeerMatrices> turn;
    for (std::uint32_t frame = 0; frame < 256; ++frame) {
        turn.push_back(peer_matrices(frame, store.object_source, store.view_scale));
    }
    scene.prepare(mode);
    // One untimed frame, so that llvmpipe's shaders for this state are compiled before the
    // first round.
    scene.draw_frame(turn[0]);
    glFinish();

    std::vector<double> rounds;
    for (int round = 1; round <= bench_rounds; ++round) {
        round_started(round);
        const auto start = Clock::now();
        for (std::uint32_t frame = 0; frame < frames; ++frame) {
            scene.draw_frame(turn[frame % 256]);
            glFinish();
        }
        const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
        rounds.push_back(elapsed.count() / frames);
    }
    return summarise_rounds(rounds);
}
