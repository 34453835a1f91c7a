/*
 * Keeps a status line on standard error during a run and estimates the time left from the rounds
 * done so far. The first show starts the clock, and each round_done after it refines the mean that
 * seconds_left extends to the rounds still expected. On a terminal the length of the last line is
 * remembered, so that the next show or finish can blank out what remains of it.
 */
#include "app/bench/bench_progress.h"

#include <unistd.h>

#include <cmath>
#include <iostream>
#include <string>

#include "app/bench/bench_columns.h"
#include "app/bench/terminal_width.h"

namespace {

std::string duration_text(double seconds) {
    // Rounded up before the split into minutes, so 59.2 gives "1 min 0 s" and never "60 s".
    const long whole = std::lround(std::ceil(seconds));
    if (whole < 60) return std::to_string(whole) + " s";
    return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
}

}  // namespace

// width_ is computed from terminal_, which holds because terminal_ is declared first in the class.
BenchProgress::BenchProgress() : terminal_(isatty(STDERR_FILENO) == 1), width_(terminal_ ? terminal_width() : 0) {}

BenchProgress::~BenchProgress() { finish(); }

void BenchProgress::round_done() { ++done_rounds_; }

std::optional<double> BenchProgress::seconds_left() const {
    // The last test also guards the unsigned subtraction below, which would wrap if more rounds
    // ended than were expected.
    if (!first_round_ || done_rounds_ == 0 || done_rounds_ >= expected_rounds_) return std::nullopt;
    const double elapsed = std::chrono::duration<double>(Clock::now() - *first_round_).count();
    // 4 of 10 rounds done in 20 s make 5 s a round, so 30 s are left for the other 6.
    return elapsed / static_cast<double>(done_rounds_) * static_cast<double>(expected_rounds_ - done_rounds_);
}

void BenchProgress::show(std::string_view text, bool further) {
    if (!first_round_) first_round_ = Clock::now();
    if (!terminal_) {
        if (further) return;
        std::cerr << progress_line(text, seconds_left(), 0) << "\n";
        return;
    }
    const std::string line = progress_line(text, seconds_left(), width_);
    // Spaces over the end of a longer earlier line.
    std::string shown = "\r" + line;
    if (line.size() < shown_length_) shown.append(shown_length_ - line.size(), ' ');
    shown_length_ = line.size();
    std::cerr << shown << std::flush;
}

void BenchProgress::finish() {
    // The length is 0 after a first call, so the destructor may call this again without wiping
    // later output.
    if (!terminal_ || shown_length_ == 0) return;
    std::cerr << "\r" << std::string(shown_length_, ' ') << "\r" << std::flush;
    shown_length_ = 0;
}

std::string progress_line(std::string_view text, std::optional<double> seconds_left, int width) {
    const std::string prefix = "quoravel bench: ";
    const std::string estimate = seconds_left ? ", about " + duration_text(*seconds_left) + " left" : "";
    std::string line = prefix + std::string(text) + estimate;
    if (width <= 0 || line.size() < static_cast<std::size_t>(width)) return line;
    // The step's text gives way first, so that the estimate stays in sight.
    const std::size_t room = static_cast<std::size_t>(width - 1);
    // With width 40 and ", about 30 s left", the text keeps 39 - 16 - 17 = 6 characters.
    if (prefix.size() + estimate.size() < room) {
        return prefix + std::string(text.substr(0, room - prefix.size() - estimate.size())) + estimate;
    }
    // Too narrow even for prefix and estimate, so the whole line is simply cut at the end.
    line.resize(room);
    return line;
}

std::string bench_step_text(const std::string& model, std::size_t model_number, std::size_t model_count,
                            RenderMode mode, int round) {
    return model_label(model) + " (" + std::to_string(model_number) + " of " + std::to_string(model_count) +
           "), mode " + std::to_string(static_cast<int>(mode)) + " " + trimmed_mode_name(mode) + ", round " +
           std::to_string(round) + " of " + std::to_string(bench_rounds);
}
