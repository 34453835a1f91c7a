/*
 * Sums drawing and presenting times per frame; the marks must come as started, drawn, presented,
 * since each sum adds the time since the mark before.
 */
#include "app/mode_frame_times.h"

void ModeFrameTimes::frame_drawn(Clock::time_point now, RenderMode mode) {
    // Reset before this frame is added, so the first frame of a new mode counts in full.
    if (!any_mode_ || mode != mode_) restart();
    any_mode_ = true;
    mode_ = mode;
    if (frames_ == 0) first_started_ = started_;
    drawn_ = now;
    drawing_ += now - started_;
}

void ModeFrameTimes::frame_presented(Clock::time_point now) {
    presenting_ += now - drawn_;
    ++frames_;
}

void ModeFrameTimes::restart() {
    frames_ = 0;
    drawing_ = presenting_ = Clock::duration::zero();
}

double ModeFrameTimes::mean_drawing_ms() const {
    return frames_ == 0 ? 0.0 : Milliseconds(drawing_).count() / static_cast<double>(frames_);
}

double ModeFrameTimes::mean_presenting_ms() const {
    return frames_ == 0 ? 0.0 : Milliseconds(presenting_).count() / static_cast<double>(frames_);
}
