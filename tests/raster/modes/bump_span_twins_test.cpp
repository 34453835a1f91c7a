// The four-pixel loops of bump mapping and of bump and texture mapping (both forms) against
// their one-pixel twins, bit for bit on random spans and on spans that end the buffers: a
// height map of random bytes moves the light-map position by up to 255 either way, so lanes of
// one group land on and off the light map, and coordinates over the whole unsigned 16-bit
// range wrap every flat index.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

#include "double_texture_span_kind.h"
#include "height_maps.h"
#include "raster/modes/bump_texture_triangle.h"
#include "raster/modes/bump_triangle.h"
#include "raster/scan/triangle_test_view.h"
#include "span_kind.h"
#include "support/case_names.h"

namespace {

const std::vector<std::uint32_t> random_slopes = [] {
    std::mt19937 rng(4096);
    std::vector<std::uint8_t> heights(map_pixels);
    for (std::uint8_t& h : heights) h = static_cast<std::uint8_t>(rng());
    return height_slopes_of(heights);
}();
const std::vector<std::uint32_t> light_map = bright_random_texels(17);
const std::vector<std::uint32_t> texture = bright_random_texels(19);

template <class Mode>
Mode bump_mode();
template <>
BumpMapping bump_mode<BumpMapping>() {
    return {random_slopes.data(), light_map.data()};
}
template <>
BumpTextureMapping bump_mode<BumpTextureMapping>() {
    return {random_slopes.data(), light_map.data(), texture.data()};
}
template <>
SharedCoordinateBumpTextureMapping bump_mode<SharedCoordinateBumpTextureMapping>() {
    return {random_slopes.data(), light_map.data(), texture.data()};
}

// A span end: a random depth, then every coordinate from 0 to the given whole value in 24.8.
template <class Mode>
typename Mode::Attributes::End random_coordinates(std::mt19937& rng, std::int32_t top) {
    std::uniform_int_distribution<std::int32_t> any(0, top * 256 + 255);
    typename Mode::Attributes::End end{};
    std::apply([&](auto& z, auto&... coordinates) {
        z = random_depth(rng, std::int32_t{});
        ((coordinates = any(rng)), ...);
    }, end);
    return end;
}

template <class Mode>
void expect_bump_twins_agree(unsigned seed, std::int32_t top) {
    using End = typename Mode::Attributes::End;
    struct Ends {
        End a;
        End b;
    };
    const Mode mode = bump_mode<Mode>();
    const auto draw = [&](auto loop) {
        return [&](const RandomSpan& s, const Ends& e, GuardedView<std::int32_t>& view) {
            draw_span_into<Mode, decltype(loop)>(view, mode, s.y, s.xa, e.a, s.xb, e.b);
        };
    };
    expect_twins_agree(
        seed, depth_clear_fixed,
        [&](std::mt19937& r) {
            const End a = random_coordinates<Mode>(r, top);
            return Ends{a, random_coordinates<Mode>(r, top)};
        },
        [](std::mt19937& r) { return random_depth(r, std::int32_t{}); }, draw(FourPixelGroups{}),
        draw(OnePixelAtATime{}));
    const auto draw_into_buffers = [&](auto loop) {
        return [&](const RandomSpan& s, const Ends& e, std::uint32_t* colors, std::int32_t* depths) {
            draw_span<Mode, decltype(loop)>(mode, s.y, s.xa, e.a, s.xb, e.b, colors, depths);
        };
    };
    expect_twins_agree_at_the_buffer_end<std::int32_t>(
        seed + 50,
        [&](std::mt19937& r) {
            const End a = random_coordinates<Mode>(r, top);
            return Ends{a, random_coordinates<Mode>(r, top)};
        },
        [](std::mt19937& r) { return random_depth(r, std::int32_t{}); },
        draw_into_buffers(FourPixelGroups{}), draw_into_buffers(OnePixelAtATime{}));
}

struct TwinCase {
    const char* what;
    unsigned seed;
    std::int32_t top;  // the largest whole coordinate
};

const TwinCase twin_cases[] = {
    {"coordinates inside the maps", 8100, 511},
    {"coordinates over the whole 16 bit range", 8200, 65535},
};

class BumpSpanTwins : public testing::TestWithParam<TwinCase> {};

TEST_P(BumpSpanTwins, BumpMappingGroupsMatchSinglePixels) {
    expect_bump_twins_agree<BumpMapping>(GetParam().seed, GetParam().top);
}

TEST_P(BumpSpanTwins, BumpTextureMappingGroupsMatchSinglePixels) {
    expect_bump_twins_agree<BumpTextureMapping>(GetParam().seed + 1, GetParam().top);
}

TEST_P(BumpSpanTwins, SharedCoordinateBumpTextureMappingGroupsMatchSinglePixels) {
    expect_bump_twins_agree<SharedCoordinateBumpTextureMapping>(GetParam().seed + 2,
                                                                GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(Spans, BumpSpanTwins, testing::ValuesIn(twin_cases), CaseNameFromWhat{});

}  // namespace
