// The peer's frames timed: clear, draw and finish of each, in rounds as ours are.
#pragma once

#include <cstdint>

#include "app/bench/bench_figures.h"
#include "app/bench/frame_timing.h"

class PeerScene;
struct SceneStore;

// Frames 0 to frames - 1 of the store's object and view scale in the mode, bench_rounds times.
StageFigures time_peer_frames(PeerScene& scene, const SceneStore& store, RenderMode mode, std::uint32_t frames,
                              const RoundStarted& round_started);
