// Our own frames timed stage by stage, as the main loop runs them on the headless platform.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/bench/bench_figures.h"

class FrameThreads;
class Platform;
struct SceneStore;

// Called before every round with the round's number, from 1.
using RoundStarted = std::function<void(int round)>;

// Frames 0 to frames - 1 in the store's current render mode, bench_rounds times. Each frame is
// the main loop's frame step, timed by its stages: the clear, the vertex work and the faces
// over the threads, then the presentation (the view's stretch, the panel in the editor layout,
// the mode name). Leaves frame_counter at 0.
FrameFigures time_our_frames(SceneStore& store, FrameThreads& threads, Platform& platform,
                             std::uint32_t frames, const RoundStarted& round_started);
