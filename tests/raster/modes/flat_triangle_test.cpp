/*
 * Draws whole flat triangles into guarded views and checks which pixels they cover, which depths
 * they leave and which colour they write. A table pairs triangles with the rows they should cover,
 * and each entry is drawn in all six vertex orders. The other tests fix the depth rules: a smaller
 * depth is nearer, and an equal one does not replace what is stored. Because of that rule, draws
 * that are compared with each other each start from a freshly cleared view.
 */
#include "raster/modes/flat_triangle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "raster/scan/fixed_point.h"
#include "raster/scan/triangle_test_view.h"

namespace {

struct Vertex {
    ScreenPoint p;
    std::int16_t z;
};

using Triangle = std::array<Vertex, 3>;

void draw(const Triangle& t, std::uint32_t color, GuardedView<std::int32_t>& view) {
    draw_flat_triangle(t[0].p, t[1].p, t[2].p, t[0].z, t[1].z, t[2].z, color, view.colors(),
                       view.depths());
}

// One shared depth keeps depth from varying over the face, so a case depends on positions alone
// and a covered pixel holds z * 256 exactly.
Triangle at_depth(ScreenPoint a, ScreenPoint b, ScreenPoint c, std::int16_t z = 100) {
    return {Vertex{a, z}, Vertex{b, z}, Vertex{c, z}};
}

// Rows first to last, row y covering columns left to right_end(y).
template <class RightEnd>
std::vector<RowCover> rows(int first, int last, int left, RightEnd right_end) {
    // right_end gives the last covered column, not the one after it, and receives the absolute
    // row: for rows 595 to 599 the first call gets 595.
    std::vector<RowCover> covered;
    for (int y = first; y <= last; ++y) covered.push_back({y, left, right_end(y)});
    return covered;
}

// Rows are listed from top to bottom with both columns inclusive; an empty list means that the
// triangle must draw nothing.
struct CoverageCase {
    const char* name;
    Triangle triangle;
    std::vector<RowCover> covered;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the bytes
// of the struct.
void PrintTo(const CoverageCase& param, std::ostream* out) { *out << param.name; }

// The column of the right edge is itself not drawn. In ClippedLeftAndTop that edge lies at 20 - (y
// + 5) = 15 - y, so the last pixel is 14 - y: column 14 in row 0 and column 0 in row 14.
std::vector<CoverageCase> coverage_cases() {
    return {
        {"ThreeEqualY", at_depth({0, 5}, {10, 5}, {20, 5}), {}},
        {"HeightOneDrawsRowY0Only", at_depth({0, 5}, {10, 5}, {0, 6}), {{5, 0, 9}}},
        // No upper half: the lower half starts at row 0 with the short edge at x1 = 8.
        {"FlatTopped", at_depth({0, 0}, {8, 0}, {0, 8}),
         rows(0, 7, 0, [](int y) { return 7 - y; })},
        // No lower half and row y1 = 8 is not drawn; row 0 has both edges at x = 0.
        {"FlatBottomed", at_depth({0, 0}, {0, 8}, {8, 8}),
         rows(1, 7, 0, [](int y) { return y - 1; })},
        // The short edge restarts at the middle vertex (4, 4).
        {"BothHalves", at_depth({0, 0}, {4, 4}, {0, 8}),
         [] {
             // Row 3 has the short edge at x = 3 and so ends at pixel 2; row 0 has no width.
             auto upper = rows(1, 3, 0, [](int y) { return y - 1; });
             // Row 4 has the edge at x = 4 and ends at pixel 3; one column is lost per row, down
             // to pixel 0 in row 7.
             auto lower = rows(4, 7, 0, [](int y) { return 7 - y; });
             upper.insert(upper.end(), lower.begin(), lower.end());
             return upper;
         }()},
        // x slope 2560 / 3 = 853 truncated: edge x 3.33 and 6.66 floor to 3 and 6.
        {"TruncatedSlope", at_depth({0, 0}, {10, 3}, {0, 3}), {{1, 0, 2}, {2, 0, 5}}},
        // Cut at the left and the top: rows -5 to -1 and every column below 0 are discarded.
        {"ClippedLeftAndTop", at_depth({-10, -5}, {20, -5}, {-10, 25}),
         rows(0, 14, 0, [](int y) { return 14 - y; })},
        // Cut at the right: pixel 899 is the last one.
        {"ClippedRight", at_depth({890, 0}, {910, 0}, {890, 20}),
         rows(0, 19, 890, [](int y) { return std::min(899, 909 - y); })},
        {"ClippedBottom", at_depth({0, 595}, {10, 595}, {0, 605}),
         rows(595, 599, 0, [](int y) { return 604 - y; })},
        // Long edge x 255 / 256 at row 3 floors to 0, the restarted short edge is at 1.
        {"CollinearDrawsASinglePixel", at_depth({0, 0}, {1, 3}, {2, 6}), {{3, 0, 0}}},
        {"AllXNegative", at_depth({-1, 0}, {-50, 10}, {-3, 20}), {}},
        {"AllYNegative", at_depth({0, -1}, {50, -10}, {3, -20}), {}},
        {"WhollyRightOfTheView", at_depth({900, 0}, {950, 10}, {920, 20}), {}},
        {"WhollyBelowTheView", at_depth({0, 600}, {50, 610}, {20, 620}), {}},
    };
}

class FlatTriangleCoverage : public testing::TestWithParam<CoverageCase> {};

TEST_P(FlatTriangleCoverage, EveryVertexOrderDrawsTheListedRows) {
    Triangle t = GetParam().triangle;
    // next_permutation returns false when it wraps round to the sorted order, so a start from any
    // other order would skip some.
    std::sort(t.begin(), t.end(), [](const Vertex& a, const Vertex& b) {
        return std::pair(a.p.x, a.p.y) < std::pair(b.p.x, b.p.y);
    });
    int order = 0;
    do {
        // In a reused view the pixels of the previous order would remain and hide those that this
        // order misses.
        GuardedView<std::int32_t> view{depth_clear_fixed};
        draw(t, 0x336699, view);
        EXPECT_EQ(view.covered_rows(), GetParam().covered) << "vertex order " << order;
        EXPECT_TRUE(view.guards_intact());
        ++order;
    } while (std::next_permutation(t.begin(), t.end(), [](const Vertex& a, const Vertex& b) {
        return std::pair(a.p.x, a.p.y) < std::pair(b.p.x, b.p.y);
    }));
    // 3! = 6 needs three different positions; with two vertices at one point there would be three
    // orders.
    EXPECT_EQ(order, 6);
}

INSTANTIATE_TEST_SUITE_P(Triangles, FlatTriangleCoverage, testing::ValuesIn(coverage_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlatTriangle, EveryVertexOrderGivesTheSameDepths) {
    // Slanted depths, so that each vertex order must carry its depth with its position.
    Triangle t = {Vertex{{13, 2}, 40}, Vertex{{70, 31}, -300}, Vertex{{-20, 55}, 900}};
    GuardedView<std::int32_t> first{depth_clear_fixed};
    draw(t, 0x808080, first);
    // Depth can be the sort key because the three values differ, which again gives six orders.
    std::sort(t.begin(), t.end(), [](const Vertex& a, const Vertex& b) { return a.z < b.z; });
    do {
        GuardedView<std::int32_t> view{depth_clear_fixed};
        draw(t, 0x808080, view);
        EXPECT_TRUE(view == first);
    } while (std::next_permutation(t.begin(), t.end(),
                                   [](const Vertex& a, const Vertex& b) { return a.z < b.z; }));
}

TEST(FlatTriangle, DepthOfAPixelIsTheVertexDepthIn24Dot8) {
    GuardedView<std::int32_t> view{depth_clear_fixed};
    // Row 4 covers columns 0 to 7 - 4 = 3, so (3, 4) is its last pixel.
    draw(at_depth({0, 0}, {8, 0}, {0, 8}, -7), 0x10, view);
    EXPECT_EQ(view.depth(0, 0), -7 * 256);
    EXPECT_EQ(view.depth(3, 4), -7 * 256);
}

TEST(FlatTriangle, OfTwoFacesAtEqualDepthTheFirstStays) {
    GuardedView<std::int32_t> view{depth_clear_fixed};
    const Triangle t = at_depth({0, 0}, {40, 3}, {5, 30});
    draw(t, 0xFF0000, view);
    draw(t, 0x0000FF, view);
    for (const RowCover& row : view.covered_rows()) {
        for (int x = row.first; x <= row.last; ++x) ASSERT_EQ(view.color(x, row.y), 0xFFFF0000u);
    }
}

TEST(FlatTriangle, NearerFaceCoversAFartherOneAndNotTheOtherWayRound) {
    GuardedView<std::int32_t> view{depth_clear_fixed};
    draw(at_depth({0, 0}, {20, 0}, {0, 20}, 50), 0x0000FF, view);
    // 60 * 256 = 15360 is not below the stored 50 * 256 = 12800, so the first colour stays.
    draw(at_depth({0, 0}, {20, 0}, {0, 20}, 60), 0x00FF00, view);
    EXPECT_EQ(view.color(2, 2), 0xFF0000FFu);
    draw(at_depth({0, 0}, {20, 0}, {0, 20}, 40), 0xFF0000, view);
    EXPECT_EQ(view.color(2, 2), 0xFFFF0000u);
    EXPECT_EQ(view.depth(2, 2), 40 * 256);
}

TEST(FlatTriangle, EveryPixelHasTopByteFFWhateverTheColour) {
    for (const std::uint32_t color : {0x00ABCDEFu, 0x12ABCDEFu, 0xFFABCDEFu}) {
        GuardedView<std::int32_t> view{depth_clear_fixed};
        draw(at_depth({3, 1}, {60, 20}, {10, 44}), color, view);
        const auto covered = view.covered_rows();
        // With no covered row the loops below would check nothing and the test would pass.
        ASSERT_FALSE(covered.empty());
        for (const RowCover& row : covered) {
            for (int x = row.first; x <= row.last; ++x)
                ASSERT_EQ(view.color(x, row.y), 0xFFABCDEFu);
        }
    }
}

}  // namespace
