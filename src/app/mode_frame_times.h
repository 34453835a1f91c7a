// The mean drawing and presenting time of the frames since the render mode last changed: a
// mean that mixed two modes' frames would belong to neither.
#pragma once

#include <chrono>
#include <cstdint>

#include "scene/settings.h"

class ModeFrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    // The marks of one frame: its start, the end of render_frame in the mode it was drawn in,
    // and the end of its presentation. A frame drawn in another mode than the frames before it
    // starts the means again.
    void frame_started(Clock::time_point now) { started_ = now; }
    void frame_drawn(Clock::time_point now, RenderMode mode);
    void frame_presented(Clock::time_point now);

    // Starts the means again from the next frame on, in the same mode.
    void restart();

    std::uint64_t frames() const { return frames_; }
    // Both 0 while no frame has been presented since the start.
    double mean_drawing_ms() const;
    double mean_presenting_ms() const;
    // When the first of the frames began; meaningful once a frame has been presented.
    Clock::time_point first_started() const { return first_started_; }

private:
    using Milliseconds = std::chrono::duration<double, std::milli>;

    bool any_mode_ = false;
    RenderMode mode_ = RenderMode::nodes;
    Clock::time_point started_;
    Clock::time_point drawn_;
    Clock::time_point first_started_;
    std::uint64_t frames_ = 0;
    Clock::duration drawing_ = Clock::duration::zero();
    Clock::duration presenting_ = Clock::duration::zero();
};
