#include "app/bench/bench_progress.h"

#include "app/bench/bench_columns.h"

#include <unistd.h>

#include <iostream>
#include <string>

BenchProgress::BenchProgress() : terminal_(isatty(STDERR_FILENO) == 1) {}

BenchProgress::~BenchProgress() { finish(); }

void BenchProgress::show(std::string_view text, bool further) {
    if (!terminal_) {
        if (further) return;
        std::cerr << "quoravel bench: " << text << "\n";
        return;
    }
    std::string line = "\rquoravel bench: ";
    line += text;
    // Spaces over the end of a longer earlier line.
    if (text.size() < shown_length_) line.append(shown_length_ - text.size(), ' ');
    shown_length_ = text.size();
    std::cerr << line << std::flush;
}

void BenchProgress::finish() {
    if (!terminal_ || shown_length_ == 0) return;
    std::cerr << "\r" << std::string(shown_length_ + 16, ' ') << "\r" << std::flush;
    shown_length_ = 0;
}

std::string bench_step_text(const std::string& model, std::size_t model_number, std::size_t model_count,
                            RenderMode mode, int round) {
    return model_label(model) + " (" + std::to_string(model_number) + " of " + std::to_string(model_count) +
           "), mode " + std::to_string(static_cast<int>(mode)) + " " + trimmed_mode_name(mode) + ", round " +
           std::to_string(round) + " of " + std::to_string(bench_rounds);
}
