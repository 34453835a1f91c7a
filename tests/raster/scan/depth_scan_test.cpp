// The run of failing groups, counted by each scan, is the run a plain look at every candidate
// finds, and the depth lanes each leaves are those of the first group not counted: for 24.8
// depths with wrap-around, for single-precision depths with steps that move them, steps too
// small to move them, and NaN. The AVX2 scan is checked where the processor has AVX2.
#include "raster/scan/depth_scan.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "raster/scan/attribute_rules.h"
#include "scene/bit_cast.h"

namespace {

struct Run {
    std::int32_t groups;
    std::array<std::int32_t, 4> lanes;  // the bits of the depth lanes after the run
    bool operator==(const Run&) const = default;
};

template <class Lanes>
std::array<std::int32_t, 4> lane_bits(Lanes lanes) {
    std::array<std::int32_t, 4> bits{};
    for (int k = 0; k < 4; ++k) bits[k] = bits_as<std::int32_t>(lane(lanes, k));
    return bits;
}

// Group by group, candidate by candidate, with the lanes stepped one group at a time.
template <class Rule>
Run plain_run(typename Rule::Lanes depth, typename Rule::Lanes stride, const std::vector<std::int32_t>& cells,
              std::int32_t groups) {
    std::int32_t g = 0;
    for (; g < groups; ++g) {
        bool passes = false;
        for (int k = 0; k < 4; ++k) passes = passes || nearer(lane(depth, k), cells[4 * g + k]);
        if (passes) break;
        depth = add_lanes(depth, stride);
    }
    return {g, lane_bits(depth)};
}

template <class Scan, class Lanes>
Run scanned_run(Lanes depth, Lanes stride, const std::vector<std::int32_t>& cells, std::int32_t groups) {
    const std::int32_t counted = Scan::failing_groups(depth, stride, cells.data(), groups);
    return {counted, lane_bits(depth)};
}

// Cells that hide their candidates (equal or nearer), but for one placed at random, or none,
// that is farther: runs of every length up to the span's end.
template <class Rule, class Hiding, class Farther>
std::vector<std::int32_t> cells_for(typename Rule::Lanes depth, typename Rule::Lanes stride, std::int32_t groups,
                                    std::mt19937& rng, Hiding hiding, Farther farther) {
    std::vector<std::int32_t> cells(4 * groups);
    for (std::int32_t g = 0; g < groups; ++g) {
        for (int k = 0; k < 4; ++k) cells[4 * g + k] = hiding(lane(depth, k), rng);
        depth = add_lanes(depth, stride);
    }
    if (groups > 0 && rng() % 4 != 0) {
        const std::size_t at = rng() % cells.size();
        cells[at] = farther(cells[at]);
    }
    return cells;
}

template <class Rule, class Scan, class RandomStart, class RandomStep, class Hiding, class Farther>
void expect_scan_agrees(unsigned seed, RandomStart random_start, RandomStep random_step,
                        Hiding hiding, Farther farther) {
    std::mt19937 rng(seed);
    int long_runs = 0;
    for (int run = 0; run < 20000; ++run) {
        const auto step = random_step(rng);
        const typename Rule::Lanes depth = Rule::lane_ramp(random_start(rng), step);
        const typename Rule::Lanes stride = Rule::four_steps(step);
        const std::int32_t groups = std::uniform_int_distribution<std::int32_t>(0, 60)(rng);
        const std::vector<std::int32_t> cells = cells_for<Rule>(depth, stride, groups, rng, hiding, farther);
        const Run plain = plain_run<Rule>(depth, stride, cells, groups);
        ASSERT_EQ((scanned_run<Scan>(depth, stride, cells, groups)), plain) << "run " << run;
        if (plain.groups >= 16) ++long_runs;
    }
    EXPECT_GT(long_runs, 2000);
}

// Any start, steps of every size (the largest wrapping within a few groups), cells equal to
// or a little nearer than their candidates short of wrapping round, one of them farther.
template <class Scan>
void expect_fixed_scan_agrees(unsigned seed) {
    expect_scan_agrees<Fixed, Scan>(
        seed, [](std::mt19937& r) { return static_cast<std::int32_t>(r()); },
        [](std::mt19937& r) { return static_cast<std::int32_t>(r()) >> (r() % 32); },
        [](std::int32_t candidate, std::mt19937& r) {
            const std::int64_t nearer_cell = std::int64_t{candidate} - r() % 3;
            return static_cast<std::int32_t>(std::max<std::int64_t>(nearer_cell, INT32_MIN));
        },
        [](std::int32_t cell) { return cell == INT32_MAX ? cell : cell + 1; });
}

TEST(DepthScan, FixedDepthRunsMatchThePlainLookAtEveryCandidate) {
    expect_fixed_scan_agrees<Sse2DepthScan>(2611);
}

#if QUORAVEL_AVX2_SCAN
TEST(DepthScan, Avx2FixedDepthRunsMatchThePlainLookAtEveryCandidate) {
    if (!processor_has_avx2) GTEST_SKIP() << "this processor has no AVX2; its scan is never chosen here";
    expect_fixed_scan_agrees<Avx2DepthScan>(2611);
}
#endif

TEST(DepthScan, FloatDepthRunsMatchThePlainLookAtEveryCandidate) {
    expect_scan_agrees<FloatDepth, Sse2DepthScan>(
        2612,
        [](std::mt19937& r) {
            return r() % 8 == 0 ? std::numeric_limits<float>::quiet_NaN()
                                : std::uniform_real_distribution<float>(900.0f, 1100.0f)(r);
        },
        [](std::mt19937& r) {
            // Steps that move the depth, steps too small to, and none.
            switch (r() % 3) {
                case 0: return std::uniform_real_distribution<float>(-2.0f, 2.0f)(r);
                case 1: return std::uniform_real_distribution<float>(-1e-5f, 1e-5f)(r);
                default: return 0.0f;
            }
        },
        [](float candidate, std::mt19937& r) {
            if (std::isnan(candidate)) return bits_as<std::int32_t>(static_cast<float>(r() % 2000));
            return bits_as<std::int32_t>(r() % 2 == 0 ? candidate : std::nextafter(candidate, -1e9f));
        },
        [](std::int32_t cell) { return bits_as<std::int32_t>(bits_as<float>(cell) + 1.0f); });
}

}  // namespace
