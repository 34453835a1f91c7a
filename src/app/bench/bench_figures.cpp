/*
 * Pure arithmetic on round times: condenses per-round milliseconds into a median and extremes, and
 * compares our times with a peer's. A divisor that is not positive never reaches a division, so a
 * zero time cannot turn into an infinite figure.
 */
#include "app/bench/bench_figures.h"

#include <algorithm>

StageFigures summarise_rounds(std::vector<double> per_round_ms) {
    if (per_round_ms.empty()) return {};
    std::sort(per_round_ms.begin(), per_round_ms.end());
    // With 5 values middle is 2 and sorted element 2 is the median; with 4 it is also 2, and
    // elements 1 and 2 are averaged.
    const std::size_t middle = per_round_ms.size() / 2;
    const double median = per_round_ms.size() % 2 == 1
                              ? per_round_ms[middle]
                              : (per_round_ms[middle - 1] + per_round_ms[middle]) / 2;
    return {median, per_round_ms.front(), per_round_ms.back()};
}

double round_spread(const StageFigures& figures) {
    // The negated test also catches NaN, which a plain <= 0 would let through to the division.
    if (!(figures.min_ms > 0)) return 0;
    return (figures.max_ms - figures.min_ms) / figures.min_ms;
}

std::optional<double> peer_ratio(const StageFigures& ours, const StageFigures& peer) {
    if (!(peer.median_ms > 0)) return std::nullopt;
    return ours.median_ms / peer.median_ms;
}

std::optional<RatioSpread> ratio_spread(const std::vector<double>& ours, const std::vector<double>& peer) {
    if (ours.empty() || ours.size() != peer.size()) return std::nullopt;
    std::optional<RatioSpread> spread;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        if (!(peer[i] > 0)) return std::nullopt;
        const double ratio = ours[i] / peer[i];
        // Seeded from the first ratio, since RatioSpread's own zeros would hold low at 0.
        if (!spread) spread = RatioSpread{ratio, ratio};
        spread->low = std::min(spread->low, ratio);
        spread->high = std::max(spread->high, ratio);
    }
    return spread;
}
