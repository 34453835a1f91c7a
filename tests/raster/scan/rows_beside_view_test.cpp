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

// Rows whose edges share a column are counted with the row-by-row walk's own columns, while
// that column is one of the view (1 to 899), or, beside the view, while an x is outside the
// 16-bit columns: every counted row has that, and the row after the run (inside the limit)
// has not. Edges a few columns apart with slopes near each other give runs of every length,
// from one row to past the limit, runs that leave the view or come into the 16-bit columns,
// and columns that wrap round the 16 bits.
TEST(RowsInOneColumn, CountsTheRowsOneByOneWouldFind) {
    std::mt19937 rng(26);
    const auto between = [&](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(rng);
    };
    const auto goes_on = [](bool in_view, std::int32_t xa, std::int32_t sa, std::int32_t xb,
                            std::int32_t sb, std::int32_t row) {
        const std::int16_t a = column_after(xa, sa, row);
        if (a != column_after(xb, sb, row)) return false;
        if (in_view) return a > 0 && a < view_width;
        return !in_columns(xa, sa, row) || !in_columns(xb, sb, row);
    };
    for (const bool in_view : {true, false}) {
        SCOPED_TRACE(in_view ? "in the view" : "beside the view");
        int stopped_inside_limit = 0;
        int reached_limit = 0;
        for (int run = 0; run < 50000; ++run) {
            // Anywhere, in the view, a few columns from either of its sides, or near the ends
            // of the 16-bit columns.
            const std::int32_t xa = run % 4 == 0   ? between(INT32_MIN / 2, INT32_MAX / 2)
                                    : run % 4 == 1 ? between(1 * fixed_one, 899 * fixed_one)
                                    : run % 4 == 2 ? between(-3 * fixed_one, 903 * fixed_one)
                                                   : INT16_MAX * fixed_one + between(-2000, 2000);
            const std::int32_t xb = (xa & ~(fixed_one - 1)) | between(0, fixed_one - 1);
            const std::int32_t sa = between(-3 * fixed_one, 3 * fixed_one) >> (rng() % 10);
            const std::int32_t sb = sa + (between(-64, 64) >> (rng() % 7));
            const std::int32_t limit = between(1, 40);
            if (!goes_on(in_view, xa, sa, xb, sb, 0)) continue;

            const std::int32_t rows = rows_in_one_column(xa, sa, xb, sb, limit, in_view);
            ASSERT_GE(rows, 1);
            ASSERT_LE(rows, limit);
            for (std::int32_t j = 0; j < rows; ++j) {
                ASSERT_TRUE(goes_on(in_view, xa, sa, xb, sb, j))
                    << xa << " " << sa << " " << xb << " " << sb << " row " << j;
            }
            if (rows < limit) {
                EXPECT_FALSE(goes_on(in_view, xa, sa, xb, sb, rows))
                    << xa << " " << sa << " " << xb << " " << sb << " stops at " << rows;
                ++stopped_inside_limit;
            } else {
                ++reached_limit;
            }
        }
        EXPECT_GT(stopped_inside_limit, 1000);
        EXPECT_GT(reached_limit, 1000);
    }
}
