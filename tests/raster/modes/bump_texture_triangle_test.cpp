// Bump and texture mapping: its own coverage from x slopes with the factor 255, rounded depth
// steps, light times texel, black off the light map, height-map and texture coordinates apart,
// and span guards that keep to the shared ones.
#include "raster/modes/bump_texture_triangle.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "height_maps.h"
#include "map_triangle_modes.h"
#include "raster/modes/flat_triangle.h"
#include "raster/scan/triangle_test_view.h"
#include "span_kind.h"
#include "test_maps.h"

namespace {

using View = GuardedView<std::int32_t>;
using Corners = std::array<BumpTextureCorner, 3>;
using End = BumpTextureMapping::Attributes::End;  // z, hu, hv, nu, nv, tu, tv

const std::vector<std::uint32_t> positions = position_map();
const std::vector<std::uint32_t> full_light = uniform_map(0xFFFFFFFF);

void draw(const Corners& c, const std::vector<std::uint8_t>& heights,
          const std::vector<std::uint32_t>& light, const std::vector<std::uint32_t>& texture,
          View& view) {
    draw_bump_texture_triangle(c[0], c[1], c[2], height_slopes_of(heights).data(), light.data(), texture.data(),
                               view.colors(), view.depths());
}

// Corners sharing one depth and one set of coordinates: every pixel makes the same lookups.
Corners uniform_triangle(TexCoord height, TexCoord normal, TexCoord texture) {
    return {BumpTextureCorner{{5, 2}, 100, height, normal, texture},
            BumpTextureCorner{{40, 12}, 100, height, normal, texture},
            BumpTextureCorner{{12, 22}, 100, height, normal, texture}};
}

// The one colour every drawn pixel of the view has, or 0 when they differ or none is drawn.
std::uint32_t only_colour(const View& view) {
    std::uint32_t colour = 0;
    for (const RowCover& row : view.covered_rows()) {
        for (int x = row.first; x <= row.last; ++x) {
            if (colour != 0 && view.color(x, row.y) != colour) return 0;
            colour = view.color(x, row.y);
        }
    }
    return colour;
}

TEST(BumpTextureTriangle, Row99Covers0To294WhereTheSharedRuleGives296) {
    // The short edge to (300, 100) steps 765 per row, not 768.
    const Corners c = {BumpTextureCorner{{0, 0}, 100, {}, {}, {}},
                       BumpTextureCorner{{300, 100}, 100, {}, {}, {}},
                       BumpTextureCorner{{0, 100}, 100, {}, {}, {}}};
    View view{depth_clear_fixed};
    draw(c, level_height_map(), full_light, full_light, view);
    const auto covered = view.covered_rows();
    ASSERT_EQ(covered.size(), 99u);  // row 0 has both edges at x = 0
    EXPECT_EQ(covered.front(), (RowCover{1, 0, 1}));
    EXPECT_EQ(covered.back(), (RowCover{99, 0, 294}));

    View flat{depth_clear_fixed};
    draw_flat_triangle(c[0].p, c[1].p, c[2].p, 100, 100, 100, 0x1, flat.colors(), flat.depths());
    EXPECT_EQ(flat.covered_rows().back(), (RowCover{99, 0, 296}));
}

struct DepthStepCase {
    const char* name;
    std::int32_t right_depth;
    std::array<std::int32_t, 4> depths;
};

void PrintTo(const DepthStepCase& c, std::ostream* out) { *out << c.name; }

class BumpTextureDepthStep : public testing::TestWithParam<DepthStepCase> {};

TEST_P(BumpTextureDepthStep, IsRoundedToNearestEven) {
    // Four pixels from z = 25,600: (right - 25,600) / 4 rounded, where the shared rule
    // truncates.
    View view{depth_clear_fixed};
    const auto slopes = height_slopes_of(level_height_map());
    const BumpTextureMapping mode{slopes.data(), full_light.data(), full_light.data()};
    const End left{25600, 0, 0, 0, 0, 0, 0};
    End right = left;
    std::get<0>(right) = GetParam().right_depth;
    draw_span_into<BumpTextureMapping, OnePixelAtATime>(view, mode, 5, 10, left, 14, right);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(view.depth(10 + i, 5), GetParam().depths[i]) << "pixel " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spans, BumpTextureDepthStep,
    testing::Values(DepthStepCase{"ThreeAndAHalfIs4", 25614, {25600, 25604, 25608, 25612}},
                    DepthStepCase{"TwoAndAHalfIs2", 25610, {25600, 25602, 25604, 25606}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BumpTextureTriangle, EachByteIsLightTimesTexel) {
    // Full light on red 200, green 100, blue 50: 199, 99, 49.
    View view{depth_clear_fixed};
    draw(uniform_triangle({40, 60}, {100, 300}, {7, 9}), level_height_map(), full_light,
         uniform_map(0x00C86432), view);
    EXPECT_EQ(only_colour(view), 0x00C76331u);
}

TEST(BumpTextureTriangle, OffTheLightMapThePixelIsBlackWhateverTheTexel) {
    // nv = 500 and gx = 12 give column 512; the depth is written all the same.
    const auto heights = height_map_with({{60 * 512 + 40 - 1, 89}});
    View view{depth_clear_fixed};
    draw(uniform_triangle({40, 60}, {200, 500}, {7, 9}), heights, full_light,
         uniform_map(0xFFFFFFFF), view);
    EXPECT_TRUE(view.covered_rows().empty());
    int written = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 50; ++x) written += view.depth(x, y) == 100 * 256 ? 1 : 0;
    }
    EXPECT_GT(written, 200);
}

TEST(BumpTextureTriangle, TheBumpFollowsTheHeightCoordinateAndTheTexelTheTextureCoordinate) {
    // A slope of 3 columns around height cell (100, 100) only; texture coordinate (7, 9).
    const auto heights = height_map_with({{100 * 512 + 100 - 1, 80}});
    const Corners c = uniform_triangle({100, 100}, {50, 60}, {7, 9});
    View lit{depth_clear_fixed};
    draw(c, heights, positions, full_light, lit);
    EXPECT_EQ(only_colour(lit), 0xBF00633Eu);  // light cell row 50, column 63, times 255 >> 8
    View textured{depth_clear_fixed};
    draw(c, heights, full_light, positions, textured);
    EXPECT_EQ(only_colour(textured), 0xBF001106u);  // texel (7, 9) times 255 >> 8
}

TEST(BumpTextureTriangle, SharedCoordinatesDrawWhatSevenValuesDraw) {
    // Where the height-map and texture coordinates agree at every corner, the rasterizer
    // interpolates one pair for both; drawn over each other, the same triangles with both pairs
    // interpolated apart leave every colour and depth cell the same.
    const TriangleMaps& maps = random_triangle_maps();
    const BumpTextureMapping seven_values{maps.slopes.data(), maps.light.data(),
                                          maps.texture.data()};
    const auto corner = seven_value_corner<BumpTextureMapping>;
    std::mt19937 rng(88);
    View shared{depth_clear_fixed};
    View apart{depth_clear_fixed};
    for (int run = 0; run < 400; ++run) {
        MapCorners c = random_map_corners(rng);
        for (BumpTextureCorner& corner : c) corner.height = corner.texture;
        draw_bump_texture(c, maps, shared);
        draw_triangle(seven_values, corner(c[0]), corner(c[1]), corner(c[2]), apart.colors(),
                      apart.depths());
    }
    EXPECT_TRUE(shared == apart);
}

TEST(BumpTextureSpan, CoversExactlyTheFlatSpansPixels) {
    // The row and column guards, the left clip and the right clamp are the shared ones, on
    // random rows and ends across both sides of the view. Each span meets a cleared row.
    std::mt19937 rng(8);
    const auto slopes = height_slopes_of(level_height_map());
    const BumpTextureMapping mode{slopes.data(), full_light.data(), full_light.data()};
    View view{depth_clear_fixed};
    View flat{depth_clear_fixed};
    const End a{1000 * 256, 0, 0, 0, 0, 0, 0};
    const End b{1010 * 256, 0, 0, 0, 0, 0, 0};
    for (int run = 0; run < 20000; ++run) {
        const RandomSpan s = random_span(rng);
        draw_span_into<BumpTextureMapping, OnePixelAtATime>(view, mode, s.y, s.xa, a, s.xb, b);
        draw_span_into<FlatShading, FourPixelGroups>(flat, FlatShading{{0x1}}, s.y, s.xa,
                                                     {1000 * 256}, s.xb, {1010 * 256});
        if (s.y < 0 || s.y >= view_height) continue;
        for (int x = 0; x < view_width; ++x) {
            ASSERT_EQ(view.color(x, s.y) != View::background,
                      flat.color(x, s.y) != View::background)
                << "run " << run << ": row " << s.y << " from " << s.xa << " to " << s.xb
                << ", pixel " << x;
            view.set_color(x, s.y, View::background);
            flat.set_color(x, s.y, View::background);
            view.set_depth(x, s.y, depth_clear_fixed);
            flat.set_depth(x, s.y, depth_clear_fixed);
        }
    }
    EXPECT_TRUE(view.guards_intact());  // rows -1 and 600 drew nothing
}

}  // namespace
