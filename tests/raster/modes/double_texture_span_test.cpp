// Spans of double texture mapping with the four-pixel loop and its one-pixel twin: colours
// that follow the coordinates pixel by pixel across groups and left-over pixels, hidden pixels
// inside a group, light-map positions past column 511, and the twins on coordinates over the
// whole unsigned 16-bit range.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

#include "double_texture_span_kind.h"
#include "height_maps.h"
#include "raster/modes/double_texture_triangle.h"
#include "raster/scan/triangle_test_view.h"
#include "span_kind.h"
#include "test_maps.h"

namespace {

using End = DoubleTextureMapping::Attributes::End;  // z, tu, tv, nu, nv
using View = GuardedView<std::int32_t>;

constexpr std::int32_t z = 1000 * 256;
const std::vector<std::uint32_t> positions = position_map();
const std::vector<std::uint32_t> full_light = uniform_map(0xFFFFFFFF);

class DoubleTextureSpan : public testing::TestWithParam<SpanLoop<SpanDraw<DoubleTextureMapping>>> {
protected:
    void draw(View& view, const DoubleTextureMapping& mode, int xa, const End& a, int xb,
              const End& b) {
        GetParam().draw(view, mode, y, xa, a, xb, b);
    }
    static constexpr int y = 3;
};

TEST_P(DoubleTextureSpan, SevenPixelsFollowTheirColumnsThroughTheGroupAndTheRest) {
    // Seven pixels from x = 10: one group (10 to 13), then 14, 15 and 16 one by one. Texel
    // column u of row 0 has blue byte u and top byte 0xC0; under full light the blue bytes are
    // u x 255 >> 8 = 0, 0, 1, 2, 3, 4, 5 and the top byte 0xBF.
    View view{depth_clear_fixed};
    draw(view, {positions.data(), full_light.data()}, 10, End{z, 0, 0, 0, 0}, 17,
         End{z + 7 * 64, coordinate(7), 0, 0, 0});
    const std::uint32_t blue[] = {0, 0, 1, 2, 3, 4, 5};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(view.color(10 + i, y), 0xBF000000u | blue[i]) << "pixel " << 10 + i;
        EXPECT_EQ(view.depth(10 + i, y), z + i * 64) << "pixel " << 10 + i;
    }
    EXPECT_EQ(view.covered_rows(), (std::vector<RowCover>{{y, 10, 16}}));
    EXPECT_EQ(view.depth(17, y), depth_clear_fixed);
}

TEST_P(DoubleTextureSpan, HiddenMiddlePixelsOfAGroupKeepTheirCells) {
    View view{depth_clear_fixed};
    constexpr std::uint32_t kept = 0x00ABCDEF;
    for (const int x : {11, 12}) {
        view.set_depth(x, y, z - 256);
        view.set_color(x, y, kept);
    }
    draw(view, {positions.data(), full_light.data()}, 10, End{z, 0, 0, 0, 0}, 14,
         End{z, coordinate(4), 0, 0, 0});
    EXPECT_EQ(view.color(10, y), 0xBF000000u);
    EXPECT_EQ(view.color(13, y), 0xBF000002u);
    EXPECT_EQ(view.depth(10, y), z);
    EXPECT_EQ(view.depth(13, y), z);
    for (const int x : {11, 12}) {
        EXPECT_EQ(view.color(x, y), kept) << "pixel " << x;
        EXPECT_EQ(view.depth(x, y), z - 256) << "pixel " << x;
    }
}

TEST_P(DoubleTextureSpan, NormalCoordinate512ReadsColumn0OfTheNextRow) {
    // nu = 512 with nv = 10 is light-map row 11, column 0: the texel 0xC0001600 of the
    // position map, each byte times 255 >> 8.
    View view{depth_clear_fixed};
    const End end{z, 0, 0, coordinate(512), coordinate(10)};
    draw(view, {full_light.data(), positions.data()}, 20, end, 26, end);
    for (int x = 20; x < 26; ++x) EXPECT_EQ(view.color(x, y), 0xBF001500u) << "pixel " << x;
}

TEST_P(DoubleTextureSpan, EachByteIsTexelTimesLight) {
    // Full light on red 200, green 100, blue 50 gives 199, 99, 49 (and 255 in the top byte
    // 254); black light gives black, with the depth written all the same.
    const auto texel = uniform_map(0xFFC86432);
    const auto black = uniform_map(0);
    View view{depth_clear_fixed};
    const End end{z, 0, 0, 0, 0};
    draw(view, {texel.data(), full_light.data()}, 20, end, 27, end);
    draw(view, {texel.data(), black.data()}, 30, end, 37, end);
    for (int x = 20; x < 27; ++x) EXPECT_EQ(view.color(x, y), 0xFEC76331u) << "pixel " << x;
    for (int x = 30; x < 37; ++x) {
        EXPECT_EQ(view.color(x, y), 0u) << "pixel " << x;
        EXPECT_EQ(view.depth(x, y), z) << "pixel " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Loops, DoubleTextureSpan, both_span_loops<DoubleTextureMapping>(),
                         SpanLoopName{});

TEST(DoubleTextureSpanTwins, AgreeOnCoordinatesOverTheWholeUnsigned16BitRange) {
    // Coordinates of 0 to 65,535 run past the maps in every direction, so both flat indices
    // wrap in the groups and in the pixels after them.
    struct Span {
        DoubleTextureMapping mode;
        End a;
        End b;
    };
    const auto random_end = [](std::mt19937& rng) {
        std::uniform_int_distribution<std::int32_t> any(0, 65535 * 256);
        return End{random_depth(rng, std::int32_t{}), any(rng), any(rng), any(rng), any(rng)};
    };
    const auto draw = [](auto loop) {
        return [](const RandomSpan& s, const Span& e, View& view) {
            draw_span_into<DoubleTextureMapping, decltype(loop)>(view, e.mode, s.y, s.xa, e.a, s.xb,
                                                                 e.b);
        };
    };
    expect_twins_agree(
        7000, depth_clear_fixed,
        [&](std::mt19937& r) {
            return Span{random_mode<DoubleTextureMapping>(r), random_end(r), random_end(r)};
        },
        [](std::mt19937& r) { return random_depth(r, std::int32_t{}); }, draw(FourPixelGroups{}),
        draw(OnePixelAtATime{}));
}

}  // namespace
