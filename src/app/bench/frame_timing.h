// Our own frames timed stage by stage, as the main loop runs them on the headless platform.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/bench/bench_figures.h"

class FrameThreads;
class Platform;
struct SceneStore;

// Called before every round with the round's number, from 1.
using RoundStarted = std::function<void(int round)>;

// One round's milliseconds per frame, stage by stage (see FrameFigures).
struct RoundFigures {
    double clear = 0;
    double vertex = 0;
    double faces = 0;
    double present = 0;
    double total = 0;
    double drawing = 0;
};

// One round: frames 0 to frames - 1 in the store's current render mode. Each frame is the main
// loop's frame step, timed by its stages: the clear, the vertex work and the faces over the
// threads, then the presentation (the view's stretch, the panel in the editor layout, the mode
// name). Leaves frame_counter at 0.
RoundFigures time_our_round(SceneStore& store, FrameThreads& threads, Platform& platform,
                            std::uint32_t frames);

// The rounds of one model and mode, stage by stage.
FrameFigures summarise_our_rounds(const std::vector<RoundFigures>& rounds);
