// What a Gouraud-textured span adds to the shared rules: light and texture position stepped in
// 24.8 from the unclipped ends, one pixel at a time, each pixel its texel times the integer
// part of the light, byte by byte, with top byte 0.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "raster/modes/gouraud_texture_triangle.h"
#include "raster/scan/depth_scans.h"
#include "raster/scan/triangle_test_view.h"
#include "span_kind.h"
#include "test_maps.h"

namespace {

// The 24.8 values an edge hands the row.
struct SpanEnd {
    int x;
    std::int32_t z = 1000 * 256;
    std::int32_t red = 255 * 256;
    std::int32_t green = 255 * 256;
    std::int32_t blue = 255 * 256;
    std::int32_t u = 0;
    std::int32_t v = 0;
};

class GouraudTextureSpan : public testing::Test {
protected:
    void draw(int y, const SpanEnd& a, const SpanEnd& b) {
        draw_span(GouraudTexturing{texture.data()}, static_cast<std::int16_t>(y),
                  static_cast<std::int16_t>(a.x), {a.z, a.blue, a.green, a.red, a.u, a.v},
                  static_cast<std::int16_t>(b.x), {b.z, b.blue, b.green, b.red, b.u, b.v},
                  view.colors(), view.depths());
    }
    std::vector<std::uint32_t> texture = uniform_map(0xFFFFFFFFu);
    GuardedView<std::int32_t> view{depth_clear_fixed};
};

TEST_F(GouraudTextureSpan, AWhiteTexelUnderFullLightIs254WithTopByte0) {
    draw(0, {.x = 0}, {.x = 6});
    for (int x = 0; x < 6; ++x) EXPECT_EQ(view.color(x, 0), 0x00FEFEFEu) << x;
}

TEST_F(GouraudTextureSpan, HalfLightHalvesEveryChannelRoundingDown) {
    // Red 255, green 128, blue 64 under 128 in every channel.
    texture = uniform_map(0x00FF8040u);
    draw(0, {.x = 0, .red = 128 * 256, .green = 128 * 256, .blue = 128 * 256},
         {.x = 3, .red = 128 * 256, .green = 128 * 256, .blue = 128 * 256});
    for (int x = 0; x < 3; ++x) EXPECT_EQ(view.color(x, 0), 0x007F4020u) << x;
}

TEST_F(GouraudTextureSpan, BlueFrom0To255Over10PixelsStepsBy6528) {
    // The tenth pixel has the shade 9 x 6,528 >> 8 = 229 and the blue (255 x 229) >> 8 = 228.
    draw(4, {.x = 20, .blue = 0}, {.x = 30, .blue = 255 * 256});
    for (int i = 0; i < 10; ++i) {
        const std::uint32_t shade = (i * 6528) >> 8;
        EXPECT_EQ(view.color(20 + i, 4), 0x00FEFE00u | (255 * shade) >> 8) << "pixel " << i;
    }
    EXPECT_EQ(view.color(29, 4) & 0xFFu, 228u);
}

TEST_F(GouraudTextureSpan, ALeftClipMovesEveryValueOnByTheClippedSteps) {
    // From x = -3 to 5: pixel 0 is candidate 3, with depth, green and position three steps on.
    // Texel (13, 43) is 0xC000560D: green 86 under the shade 3 gives 1, blue 13 under 255
    // gives 12.
    texture = position_map();
    draw(1, {.x = -3, .z = 0, .green = 0, .u = 10 * 256, .v = 40 * 256},
         {.x = 5, .z = 8 * 256, .green = 8 * 256, .u = 18 * 256, .v = 48 * 256});
    EXPECT_EQ(view.depth(0, 1), 3 * 256);
    EXPECT_EQ(view.color(0, 1), 0x0000010Cu);
    EXPECT_EQ(view.covered_rows(), (std::vector<RowCover>{{1, 0, 4}}));
}

TEST_F(GouraudTextureSpan, AFailingPixelStillAdvancesEveryValue) {
    // Pixel 1 is behind a nearer surface; pixel 2 shows texel 2 of the row all the same.
    texture[2] = 0x00FF8040u;
    view.set_depth(21, 0, 0);
    draw(0, {.x = 20}, {.x = 24, .u = 4 * 256});
    EXPECT_EQ(view.color(21, 0), GuardedView<std::int32_t>::background);
    EXPECT_EQ(view.color(22, 0), 0x00FE7F3Fu);
}

// Light channels anywhere in the 24.8 form of 0 to 255, positions anywhere in that of 0 to 512.
GouraudTexturing::Attributes::End random_end(std::mt19937& rng) {
    std::uniform_int_distribution<std::int32_t> light(0, 255 * 256 + 255);
    std::uniform_int_distribution<std::int32_t> position(0, 512 * 256 + 255);
    return {random_depth(rng, std::int32_t{}),
            light(rng),
            light(rng),
            light(rng),
            position(rng),
            position(rng)};
}

TEST(GouraudTextureSpanTwins, VectorPixelsMatchThePlainRuleBitForBit) {
    std::mt19937 texels(77);
    std::vector<std::uint32_t> texture(map_pixels);
    for (std::uint32_t& t : texture) t = static_cast<std::uint32_t>(texels());
    struct Ends {
        GouraudTexturing::Attributes::End a;
        GouraudTexturing::Attributes::End b;
    };
    // The plain rule one candidate at a time; the program's rule past runs of hidden groups,
    // with each depth scan.
    const auto draw = [&](auto mode, auto loop) {
        return [&, mode](const RandomSpan& s, const Ends& e, GuardedView<std::int32_t>& view) {
            draw_span<decltype(mode), decltype(loop)>(mode, s.y, s.xa, e.a, s.xb, e.b, view.colors(),
                                                      view.depths());
        };
    };
    const auto expect_loop_agrees = [&](auto loop) {
        expect_twins_agree(
            6006, depth_clear_fixed,
            [](std::mt19937& r) {
                return Ends{random_end(r), random_end(r)};
            },
            [](std::mt19937& r) { return random_depth(r, std::int32_t{}); },
            draw(GouraudTexturing{texture.data()}, loop),
            draw(GouraudTexturingPlain{{texture.data()}}, OnePixelAtATime{}));
    };
    for_each_depth_scan<OnePixelPastFailingGroupsScanning>(expect_loop_agrees);
}

}  // namespace
