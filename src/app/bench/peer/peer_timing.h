// The peer's frames timed round by round: clear, draw and finish of each, as ours are.
#pragma once

#include <cstdint>
#include <vector>

#include "app/bench/peer/peer_matrices.h"
#include "scene/settings.h"

class PeerScene;
struct SceneStore;

// The matrices of every view of the turn (frames 0 to 255) of the store's object and scale,
// made before any clock runs.
std::vector<PeerMatrices> peer_turn(const SceneStore& store);

// The scene set to the mode's work, and one untimed frame, so that llvmpipe's shaders for
// this state are compiled before the first timed round.
void prepare_peer_mode(PeerScene& scene, const std::vector<PeerMatrices>& turn, RenderMode mode);

// Frames 0 to frames - 1 of the prepared mode, each finished; milliseconds per frame.
double time_peer_round(PeerScene& scene, const std::vector<PeerMatrices>& turn, std::uint32_t frames);
