// A run of rows beside the view, counted at once, is exactly the rows that the row-by-row walk
// would find beside it: every counted row's span misses the view on the same side, and the row
// after the run (inside the limit and the 16-bit columns) does not.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "raster/scan/fixed_point.h"
#include "raster/scan/rows_beside_view.h"
#include "raster/scan/span_fill.h"

namespace {

// The walk's column: the floor of the wrapped x, cut to 16 bits.
std::int16_t column_after(std::int32_t x, std::int32_t slope, std::int32_t rows) {
    return static_cast<std::int16_t>(fixed_floor(fixed_advance(x, slope, rows)));
}

enum class Side { left, right, neither };

Side side_of(std::int16_t a, std::int16_t b) {
    if (a <= 0 && b <= 0) return Side::left;
    if (a >= view_width && b >= view_width) return Side::right;
    return Side::neither;
}

bool in_columns(std::int32_t x, std::int32_t slope, std::int32_t rows) {
    const std::int64_t line = std::int64_t{x} + std::int64_t{slope} * rows;
    return line >= std::int64_t{INT16_MIN} * fixed_one && line < std::int64_t{INT16_MAX + 1} * fixed_one;
}

TEST(RowsBesideView, CountsTheRowsOneByOneWouldFindOnTheSameSide) {
    std::mt19937 rng(19);
    int runs_longer_than_one = 0;
    for (int run = 0; run < 20000; ++run) {
        // Corners up to 32,768 columns away and edges up to a few thousand columns a row.
        const auto x_between = [&](std::int32_t low, std::int32_t high) {
            return std::uniform_int_distribution<std::int32_t>(low, high)(rng);
        };
        const bool left = run % 2 == 0;
        const std::int32_t xa = left ? x_between(INT16_MIN * fixed_one, fixed_one - 1)
                                     : x_between(view_width * fixed_one, INT16_MAX * fixed_one);
        const std::int32_t xb = left ? x_between(INT16_MIN * fixed_one, fixed_one - 1)
                                     : x_between(view_width * fixed_one, INT16_MAX * fixed_one);
        const std::int32_t sa = x_between(-4000 * fixed_one, 4000 * fixed_one) >> (rng() % 20);
        const std::int32_t sb = x_between(-4000 * fixed_one, 4000 * fixed_one) >> (rng() % 20);
        const std::int32_t limit = x_between(1, 2000);

        const std::int32_t rows = rows_beside_view(xa, sa, xb, sb, limit);
        ASSERT_GE(rows, 1);
        ASSERT_LE(rows, limit);
        const Side side = left ? Side::left : Side::right;
        for (std::int32_t j = 0; j < rows; ++j) {
            const std::int16_t a = column_after(xa, sa, j);
            const std::int16_t b = column_after(xb, sb, j);
            ASSERT_EQ(side_of(a, b), side) << xa << " " << sa << " " << xb << " " << sb << " row " << j;
            ASSERT_TRUE(span_misses_view(a, b));
        }
        if (rows < limit && in_columns(xa, sa, rows) && in_columns(xb, sb, rows)) {
            EXPECT_NE(side_of(column_after(xa, sa, rows), column_after(xb, sb, rows)), side)
                << xa << " " << sa << " " << xb << " " << sb << " stops at " << rows;
        }
        if (rows > 1) ++runs_longer_than_one;
    }
    EXPECT_GT(runs_longer_than_one, 1000);
}

TEST(RowsBesideView, ARowWhoseEdgesShareAColumnInTheViewIsCountedAlone) {
    EXPECT_EQ(rows_beside_view(400 * fixed_one + 3, 1, 400 * fixed_one + 7, 2, 500), 1);
}

TEST(RowsBesideView, EdgesOutsideTheSixteenBitColumnsAreCountedOneRowAtATime) {
    EXPECT_EQ(rows_beside_view(INT32_MIN, 0, -fixed_one, 0, 500), 1);
    EXPECT_EQ(rows_beside_view(INT32_MAX, 0, 1000 * fixed_one, 0, 500), 1);
}

TEST(RowsBesideView, EdgesThatNeverMoveStayBesideTheViewUpToTheLimit) {
    EXPECT_EQ(rows_beside_view(-5 * fixed_one, 0, 0, 0, 777), 777);
    EXPECT_EQ(rows_beside_view(900 * fixed_one, 0, 30000 * fixed_one, 0, 33000), 33000);
}

}  // namespace

// Rows whose edges share a column are counted with the row-by-row walk's own columns: every
// counted row has one column for both edges, and the row after the run (inside the limit) has
// two. Edges a few columns apart with slopes near each other give runs of every length, from
// one row to past the limit, and columns that wrap round the 16 bits.
TEST(RowsInOneColumn, CountsTheRowsOneByOneWouldFindInOneColumn) {
    std::mt19937 rng(26);
    const auto between = [&](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(rng);
    };
    int stopped_inside_limit = 0;
    int reached_limit = 0;
    for (int run = 0; run < 50000; ++run) {
        const std::int32_t xa = run % 10 == 0 ? between(INT32_MIN / 2, INT32_MAX / 2)
                                              : between(-2000 * fixed_one, 2000 * fixed_one);
        const std::int32_t xb = (xa & ~(fixed_one - 1)) | between(0, fixed_one - 1);
        const std::int32_t sa = between(-3 * fixed_one, 3 * fixed_one) >> (rng() % 10);
        const std::int32_t sb = sa + (between(-64, 64) >> (rng() % 7));
        const std::int32_t limit = between(1, 40);

        const std::int32_t rows = rows_in_one_column(xa, sa, xb, sb, limit);
        ASSERT_GE(rows, 1);
        ASSERT_LE(rows, limit);
        for (std::int32_t j = 0; j < rows; ++j) {
            ASSERT_EQ(column_after(xa, sa, j), column_after(xb, sb, j))
                << xa << " " << sa << " " << xb << " " << sb << " row " << j;
        }
        if (rows < limit) {
            EXPECT_NE(column_after(xa, sa, rows), column_after(xb, sb, rows))
                << xa << " " << sa << " " << xb << " " << sb << " stops at " << rows;
            ++stopped_inside_limit;
        } else {
            ++reached_limit;
        }
    }
    EXPECT_GT(stopped_inside_limit, 5000);
    EXPECT_GT(reached_limit, 5000);
}
