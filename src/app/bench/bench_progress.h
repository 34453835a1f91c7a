// One line on standard error saying where a long bench run is: rewritten in place on a
// terminal, one plain line per step when standard error goes to a file or a pipe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "scene/settings.h"

class BenchProgress {
public:
    BenchProgress();
    ~BenchProgress();
    BenchProgress(const BenchProgress&) = delete;
    BenchProgress& operator=(const BenchProgress&) = delete;

    // A step's first round is shown everywhere; later rounds (further) only on a terminal, so
    // that a log keeps one line a step.
    void show(std::string_view text, bool further = false);
    // Clears the rewritten line, so that what follows starts on a clean one.
    void finish();

private:
    bool terminal_;
    std::size_t shown_length_ = 0;
};

// "torus.3ds (1 of 3), mode 2 Gouraud Shading, round 4 of 5": model number model_number of
// model_count, from 1.
std::string bench_step_text(const std::string& model, std::size_t model_number, std::size_t model_count,
                            RenderMode mode, int round);
