/*
 * Covers how a frame's work is divided: the number of threads, the parts that run calls, the row
 * bands and the splitting of item ranges. Bands start equal; after the parts have tallied their
 * cost by row, balance_bands moves the band limits so that each band gets a similar share.
 * Whatever the limits, the bands must cover the view in order, without gap or overlap, and hold at
 * least one row each.
 */
#include "pipeline/frame_threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "pipeline/usable_cpus.h"
#include "support/restricted_affinity.h"

namespace {

// Walks the bands in order with next as the row where the following one must begin; end is the
// first row past a band. It also checks that band_of_row is the inverse of band.
void expect_bands_cover_the_view(const FrameThreads& threads) {
    std::int32_t next = 0;
    for (std::uint32_t index = 0; index < threads.band_count(); ++index) {
        const RowBand band = threads.band(index);
        EXPECT_EQ(band.first, next) << "band " << index;
        EXPECT_GT(band.end, band.first) << "band " << index;
        for (std::int32_t row = band.first; row < band.end; ++row) {
            ASSERT_EQ(threads.band_of_row(row), index) << "row " << row;
        }
        next = band.end;
    }
    EXPECT_EQ(next, view_height);
}

// Cost on the rows first to end - 1, one unit a row, tallied by the last part.
void tally_rows(FrameThreads& threads, int first, int end) {
    // Each part has its own tally of view_height + 1 entries. The extra one is needed because the
    // end of the work may be view_height itself, as in the case of rows 592 to 599.
    for (std::uint32_t part = 0; part < threads.count(); ++part) {
        std::fill_n(threads.row_tally(part), view_height + 1, 0u);
    }
    // Using the last part's tally shows that balancing adds up the tallies of all parts, not just
    // the first.
    std::uint32_t* tally = threads.row_tally(threads.count() - 1);
    // The tally holds differences: the running sum is 1 from first up to end - 1 and 0 elsewhere.
    // The unsigned entry at end wraps below 0, and the sum wraps back. With first equal to end the
    // two cancel and no work is left.
    tally[first] += 1;
    tally[end] -= 1;
}

TEST(FrameThreads, EveryRunCallsEveryPartOnce) {
    FrameThreads threads(7);
    ASSERT_EQ(threads.count(), 7u);
    // The counters are atomic because parts may run at the same time. They are read once run has
    // returned, so the test also relies on run waiting for all parts.
    std::vector<std::atomic<int>> calls(7);
    for (int run = 0; run < 100; ++run) {
        threads.run([&](std::uint32_t part) { ++calls[part]; });
    }
    for (const auto& count : calls) EXPECT_EQ(count, 100);
}

TEST(FrameThreads, ZeroThreadsMeansOnePerCpuTheProcessMayRunOn) {
    // The restriction has to be in place before the threads are made, since the count is taken
    // from the CPUs usable at that moment.
    const RestrictedAffinity two_cpus(2);
    ASSERT_TRUE(two_cpus.applied());
    EXPECT_EQ(usable_cpu_count(), two_cpus.count());
    EXPECT_EQ(FrameThreads(0).count(), two_cpus.count());
}

TEST(FrameThreads, ZeroThreadsMeansOnePerCoreAndNeverMoreThanTheRows) {
    EXPECT_GE(FrameThreads(0).count(), 1u);
    EXPECT_EQ(FrameThreads(1).count(), 1u);
    EXPECT_EQ(FrameThreads(view_height + 5).count(), static_cast<std::uint32_t>(view_height));
}

TEST(FrameThreads, BandsStartEqualAndCoverTheView) {
    FrameThreads threads(3);
    ASSERT_EQ(threads.band_count(), 6u);
    expect_bands_cover_the_view(threads);
    EXPECT_EQ(threads.band(0).end, 100);
    EXPECT_EQ(threads.band(1).end, 200);
    EXPECT_EQ(threads.part_rows(1).first, 200);
    // Part rows split the view by thread, here 200 rows each, while bands are half that size.
    EXPECT_EQ(threads.part_rows(1).end, 400);
}

// Seven threads would have 14 bands at two each but are held to 8, and from eight threads on each
// has one. With 301 threads, two bands each would need 602 rows, more than the view has.
TEST(FrameThreads, OneThreadHasOneBandAndSeveralTwoBandsEachUpToEightInAllAtMostOneARow) {
    EXPECT_EQ(FrameThreads(1).band_count(), 1u);
    EXPECT_EQ(FrameThreads(1).band(0).end, view_height);
    EXPECT_EQ(FrameThreads(2).band_count(), 4u);
    EXPECT_EQ(FrameThreads(4).band_count(), 8u);
    EXPECT_EQ(FrameThreads(7).band_count(), 8u);
    EXPECT_EQ(FrameThreads(8).band_count(), 8u);
    EXPECT_EQ(FrameThreads(16).band_count(), 16u);
    FrameThreads one_row_bands(view_height / 2 + 1);
    ASSERT_EQ(one_row_bands.count(), static_cast<std::uint32_t>(view_height / 2 + 1));
    EXPECT_EQ(one_row_bands.band_count(), one_row_bands.count());
    expect_bands_cover_the_view(one_row_bands);
}

// Work tallied on the rows first to end - 1, and where the bands (two for each part up to
// eight, one each from eight parts) must then end.
struct BalanceCase {
    const char* name;
    std::uint32_t parts;
    int first;
    int end;
    std::vector<std::int32_t> band_ends;
};

class BandBalance : public testing::TestWithParam<BalanceCase> {};

TEST_P(BandBalance, CutsTheBandsAtEqualSharesOfTheWork) {
    const BalanceCase& c = GetParam();
    FrameThreads threads(c.parts);
    tally_rows(threads, c.first, c.end);
    threads.balance_bands();
    expect_bands_cover_the_view(threads);
    // The count is asserted first because the loop indexes band_ends by band.
    ASSERT_EQ(threads.band_count(), c.band_ends.size());
    for (std::uint32_t index = 0; index < threads.band_count(); ++index) {
        EXPECT_EQ(threads.band(index).end, c.band_ends[index]) << "band " << index;
    }
}

// The first band ends at first_end, every other band but the last holds one row.
std::vector<std::int32_t> one_row_bands_after(std::int32_t first_end, std::uint32_t bands) {
    std::vector<std::int32_t> ends;
    // For a first end of 593 and 8 bands this gives 593 to 599, and the last band then ends at
    // 600.
    for (std::uint32_t index = 0; index + 1 < bands; ++index) {
        ends.push_back(first_end + static_cast<std::int32_t>(index));
    }
    ends.push_back(view_height);
    return ends;
}

// In the first case 100 units over four bands make 25 each, so the limits fall at rows 125, 150
// and 175. The idle rows before the work join the first band and those after it the last.
INSTANTIATE_TEST_SUITE_P(
    Tallies, BandBalance,
    testing::Values(BalanceCase{"WorkOnAHundredRows", 2, 100, 200, {125, 150, 175, 600}},
                    // One costly row each on the view's last rows; the first band takes the rest.
                    BalanceCase{"WorkOnTheLastRows", 8, 592, 600, one_row_bands_after(593, 8)},
                    // Every band keeps a row even where all the work lies in one.
                    BalanceCase{"WorkOnTheFirstRowOnly", 8, 0, 1, one_row_bands_after(1, 8)},
                    BalanceCase{
                        "NoWorkKeepsTheEqualBands", 3, 300, 300, {100, 200, 300, 400, 500, 600}}),
    [](const testing::TestParamInfo<BalanceCase>& info) { return std::string(info.param.name); });

TEST(PartRange, SplitsTheItemsWithoutGapOrOverlap) {
    for (const std::uint32_t items : {0u, 1u, 5u, 65'535u}) {
        std::uint32_t next = 0;
        for (std::uint32_t part = 0; part < 7; ++part) {
            // With fewer items than parts some ranges are empty, so end may equal first.
            const IndexRange range = part_range(part, 7, items);
            EXPECT_EQ(range.first, next);
            EXPECT_GE(range.end, range.first);
            next = range.end;
        }
        EXPECT_EQ(next, items);
    }
}

}  // namespace
