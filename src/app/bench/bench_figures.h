// The figures of one model in one render mode: milliseconds per frame, each the mean over the
// timed frames of one round, summarised over the rounds by median, minimum and maximum.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/bench/bench_context.h"
#include "scene/settings.h"

// Enough rounds that one disturbed by the rest of the machine moves the median by little.
inline constexpr int bench_rounds = 5;

struct StageFigures {
    double median_ms = 0;
    double min_ms = 0;
    double max_ms = 0;
};

// How far the rounds lie apart: (maximum - minimum) / minimum, 0 when the minimum is not
// positive. A wide spread says the rounds were disturbed, and their median with it.
double round_spread(const StageFigures& figures);

// The stages of one frame as the main loop runs them; total is their sum, per round.
struct FrameFigures {
    StageFigures clear;
    StageFigures vertex;
    StageFigures faces;
    StageFigures present;
    StageFigures total;
    // What the peer's frame does too: clear, vertex work and faces, without the presentation.
    StageFigures drawing;
    // Not part of the frame: the machine's yardsticks beside each round (see yardstick.h).
    StageFigures yardstick;
    StageFigures compute;
};

// The lowest and highest of the rounds' ratios: each round of ours over the peer's round that
// followed it.
struct RatioSpread {
    double low = 0;
    double high = 0;
};

// Mesa's llvmpipe on the equivalent work: clear, draw and finish of each frame, and the spread
// of the ratio of our drawing to it.
struct PeerFigures {
    StageFigures one_thread;
    StageFigures all_threads;
    RatioSpread one_thread_ratio;
    RatioSpread all_threads_ratio;
};

struct BenchRow {
    std::string model;
    unsigned triangles = 0;
    RenderMode mode = RenderMode::nodes;
    FrameFigures ours;
    std::optional<PeerFigures> peer;
};

// What every output names besides the rows.
struct BenchSummary {
    std::uint32_t frames = 0;
    unsigned threads = 1;
    BenchContext context;
    // With --peer: the peer's renderer, its thread counts and the environment it ran in.
    std::optional<std::string> peer_note;
    unsigned peer_all_threads = 0;
};

// Median (the mean of the middle two for an even count), minimum and maximum of the rounds'
// values.
StageFigures summarise_rounds(std::vector<double> per_round_ms);

// Ours over the peer's, round by round (ours[i] / peer[i]); none unless every peer time is
// positive and the counts agree.
std::optional<RatioSpread> ratio_spread(const std::vector<double>& ours, const std::vector<double>& peer);

// Ours over the peer's time, by median; none when the peer's time is not positive.
std::optional<double> peer_ratio(const StageFigures& ours, const StageFigures& peer);
