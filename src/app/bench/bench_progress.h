// One line on standard error saying where a long bench run is and how long it has still to go:
// rewritten in place on a terminal, clipped to its width, one plain line per step when
// standard error goes to a file or a pipe.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "scene/settings.h"

class BenchProgress {
public:
    BenchProgress();
    ~BenchProgress();
    BenchProgress(const BenchProgress&) = delete;
    BenchProgress& operator=(const BenchProgress&) = delete;

    // The rounds the run will time, ours and the peer's, for the estimate of the time left.
    void expect_rounds(std::size_t rounds) { expected_rounds_ = rounds; }
    // One of them has ended; the estimate is the mean time of those so far, times those left.
    void round_done();

    // A step's first round is shown everywhere; later rounds (further) only on a terminal, so
    // that a log keeps one line a step.
    void show(std::string_view text, bool further = false);
    // Clears the rewritten line, so that what follows starts on a clean one.
    void finish();

private:
    using Clock = std::chrono::steady_clock;
    std::optional<double> seconds_left() const;

    bool terminal_;
    int width_;
    std::size_t shown_length_ = 0;
    std::size_t expected_rounds_ = 0;
    std::size_t done_rounds_ = 0;
    std::optional<Clock::time_point> first_round_;
};

// "quoravel bench: TEXT, about 2 min 5 s left", the estimate left out while there is none, cut
// to width - 1 characters so that the cursor stays on the line (0: not cut): the text is
// shortened before the estimate is.
std::string progress_line(std::string_view text, std::optional<double> seconds_left, int width);

// "torus.3ds (1 of 3), mode 2 Gouraud Shading, round 4 of 5": model number model_number of
// model_count, from 1.
std::string bench_step_text(const std::string& model, std::size_t model_number, std::size_t model_count,
                            RenderMode mode, int round);
