// Our own frames timed stage by stage, as the main loop runs them on the headless platform,
// one round at a time, so that the peer's rounds can come between ours.
#pragma once

#include <cstdint>
#include <vector>

#include "app/bench/bench_figures.h"

class FrameThreads;
class Platform;
struct SceneStore;

// Milliseconds per frame of each stage over one round.
struct OurRound {
    double clear = 0;
    double vertex = 0;
    double faces = 0;
    double present = 0;
    // Not stages: the yardsticks' ms per pass, timed right before the round's frames.
    double yardstick = 0;
    double compute = 0;
};

// What the peer's frame does too: clear, vertex work and faces, without the presentation.
inline double drawing_ms(const OurRound& round) { return round.clear + round.vertex + round.faces; }

// Frames 0 to frames - 1 in the store's current render mode, after the yardsticks. Each frame is the main loop's
// frame step, timed by its stages: the clear, the vertex work and the faces over the threads,
// then the presentation (the view's stretch, the panel in the editor layout, the mode name).
// Leaves frame_counter at 0.
OurRound time_our_round(SceneStore& store, FrameThreads& threads, Platform& platform, std::uint32_t frames);

// Median and minimum of each stage, of the drawing (clear, vertex work, faces), of the total
// and of the yardsticks.
FrameFigures summarise_our_rounds(const std::vector<OurRound>& rounds);
