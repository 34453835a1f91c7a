/*
 * Times rounds of the peer's frames over a turn of 256 precomputed views, with glFinish after each
 * frame so that the clock covers finished drawing and not just queued commands.
 */
#include "app/bench/peer/peer_timing.h"

#include <GL/gl.h>

#include <chrono>

#include "app/bench/peer/peer_scene.h"
#include "scene/scene_store.h"

std::vector<PeerMatrices> peer_turn(const SceneStore& store) {
    std::vector<PeerMatrices> turn;
    for (std::uint32_t frame = 0; frame < 256; ++frame) {
        turn.push_back(peer_matrices(frame, store.object_source, store.view_scale));
    }
    return turn;
}

void prepare_peer_mode(PeerScene& scene, const std::vector<PeerMatrices>& turn, RenderMode mode) {
    scene.prepare(mode);
    scene.draw_frame(turn[0]);
    glFinish();
}

double time_peer_round(PeerScene& scene, const std::vector<PeerMatrices>& turn, std::uint32_t frames) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        // A round longer than the turn starts it again: frame 300 uses view 44.
        scene.draw_frame(turn[frame % 256]);
        glFinish();
    }
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
    // The mean over the round, so frames must be above 0.
    return elapsed.count() / frames;
}
