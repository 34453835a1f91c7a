// Whole frames of the mapped modes on the sample model, the logo and the tetrahedron, with every
// texture projection, both textures and both height sources, rendered in this process after
// the program's own start-up and keys. What must hold: the modes whose scan conversion is the
// flat triangle's cover the same pixels with the same depths, and every pixel comes from the
// maps it is made of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/start_up.h"
#include "app/window_proc.h"
#include "pipeline/render_frame.h"
#include "platform/headless/headless_platform.h"
#include "raster/scan/fixed_point.h"
#include "raster/scan/simd_helpers.h"
#include "scene/scene_store.h"
#include "support/calling_thread.h"
#include "support/render_mode_cases.h"

namespace {

const std::filesystem::path sample_model =
    std::filesystem::path(QUORAVEL_SOURCE_DIR) / "samples/torus_knot.3ds";
constexpr std::uint32_t frame = 37;

struct Setting {
    std::string name;
    int f2_presses;   // object source
    int f5_presses;   // texture projection
    bool logo_texture;
    bool grey_heights;
};

void PrintTo(const Setting& s, std::ostream* out) { *out << s.name; }

std::vector<Setting> settings() {
    const char* sources[] = {"SampleModel", "Logo", "Tetrahedron"};
    std::vector<Setting> all;
    for (int source = 0; source < 3; ++source) {
        for (int projection = 0; projection < 4; ++projection) {
            for (const bool logo : {false, true}) {
                for (const bool grey : {false, true}) {
                    all.push_back({std::string(sources[source]) + "Projection" +
                                       std::to_string(projection) + (logo ? "Logo" : "Stripes") +
                                       (grey ? "GreyHeights" : "RandomHeights"),
                                   source, projection, logo, grey});
                }
            }
        }
    }
    return all;
}

using Cells = std::vector<std::int32_t>;
using Pixels = std::vector<std::uint32_t>;
using Values = std::unordered_set<std::uint32_t>;

struct Frame {
    Pixels colors;
    Cells depths;
};

class MappedModeFrames : public testing::TestWithParam<Setting> {
protected:
    void SetUp() override {
        const Setting& s = GetParam();
        store->fixed_random_seed = 99;
        ASSERT_EQ(start_up(*store, platform, sample_model.string(), calling_thread()), StartUpOutcome::ready);
        press(vk_f2, s.f2_presses);
        press(vk_f5, s.f5_presses);
        if (s.logo_texture) press(vk_f7, 1);
        if (s.grey_heights) press(vk_f6, 1);
        ASSERT_EQ(store->texture_projection, s.f5_presses);
    }

    void press(std::uint32_t code, int times) {
        for (int i = 0; i < times; ++i) {
            window_proc(*store, platform, calling_thread(),
                        Message{.kind = MessageKind::key_down, .key = code});
        }
    }

    Frame render(RenderMode mode) {
        store->render_mode = mode;
        store->frame_counter = frame;
        render_frame(*store);
        return {{store->color_buffer, store->color_buffer + view_pixels},
                {store->depth_buffer, store->depth_buffer + view_pixels}};
    }

    static Values values_of(const std::uint32_t* map) { return {map, map + map_pixels}; }

    // Byte by byte products of every texel with every spot map value.
    Values products_of_texture_and_spots() const {
        const Values texels = values_of(store->texture);
        const Values spots = values_of(store->spot_map);
        Values products;
        for (const std::uint32_t t : texels) {
            for (const std::uint32_t l : spots) {
                products.insert(static_cast<std::uint32_t>(
                    first_lane(multiply_bytes(same_lanes(t), same_lanes(l)))));
            }
        }
        return products;
    }

    std::unique_ptr<SceneStore> store = make_scene_store();
    HeadlessPlatform platform;
};

std::size_t drawn_count(const Frame& frame) {
    return static_cast<std::size_t>(
        std::count_if(frame.depths.begin(), frame.depths.end(),
                      [](std::int32_t cell) { return cell != depth_clear_fixed; }));
}

// Each drawn pixel (its depth cell written) holds one of the values.
void expect_drawn_pixels_among(const Frame& frame, const Values& values, const char* mode) {
    for (std::size_t i = 0; i < frame.colors.size(); ++i) {
        if (frame.depths[i] == depth_clear_fixed) continue;
        ASSERT_TRUE(values.contains(frame.colors[i]))
            << mode << " pixel " << i << " is " << std::hex << frame.colors[i];
    }
}

TEST_P(MappedModeFrames, CoverTheFlatPixelsAndShowOnlyTheirMaps) {
    using enum RenderMode;
    const Frame flat = render(flat_shading);
    ASSERT_GT(drawn_count(flat), 0u);
    const Values spots = values_of(store->spot_map);
    const Values texels = values_of(store->texture);

    // The flat triangle's scan conversion: the same pixels at the same depths.
    for (const RenderMode mode : {environment_mapping, bump_mapping, gouraud_texture_mapping,
                                  double_texture_mapping}) {
        EXPECT_TRUE(render(mode).depths == flat.depths) << render_mode_case_name(mode);
    }

    const Frame reflected = render(environment_mapping);
    expect_drawn_pixels_among(reflected, spots, "environment mapping");

    // A face with a texture coordinate of 512 draws nothing (every face of the tetrahedron has
    // one in the planar projections), so some pixels may show a face behind it: never one
    // nearer than the flat frame's.
    const Frame textured = render(texture_mapping);
    for (std::size_t i = 0; i < flat.depths.size(); ++i) {
        ASSERT_GE(textured.depths[i], flat.depths[i]) << "pixel " << i;
    }
    expect_drawn_pixels_among(textured, texels, "texture mapping");

    Values spots_or_black = spots;
    spots_or_black.insert(0);
    expect_drawn_pixels_among(render(bump_mapping), spots_or_black, "bump mapping");

    const Values products = products_of_texture_and_spots();
    expect_drawn_pixels_among(render(double_texture_mapping), products, "double texture");
    Values products_or_black = products;
    products_or_black.insert(0);
    expect_drawn_pixels_among(render(bump_texture_mapping), products_or_black, "bump and texture");

    // The light only darkens: no channel above the texel's, and the free top byte is 0.
    const Frame lit = render(gouraud_texture_mapping);
    for (std::size_t i = 0; i < lit.colors.size(); ++i) {
        if (lit.depths[i] == depth_clear_fixed) continue;
        ASSERT_EQ(lit.colors[i] >> 24, 0u) << "pixel " << i;
        for (int shift = 0; shift < 24; shift += 8) {
            ASSERT_LE((lit.colors[i] >> shift) & 0xFFu, 254u) << "pixel " << i;
        }
    }

    expect_drawn_pixels_among(render(environment_mapped_line), spots, "mapped lines");
    expect_drawn_pixels_among(render(textured_line), texels, "textured lines");
}

TEST_P(MappedModeFrames, TheTrailSmearsEveryMappedMode) {
    using enum RenderMode;
    for (const RenderMode mode : {environment_mapping, bump_mapping, texture_mapping,
                                  gouraud_texture_mapping, double_texture_mapping,
                                  bump_texture_mapping, environment_mapped_line, textured_line}) {
        store->trail_effect = trail_off;
        const Frame cleared = render(mode);
        store->trail_effect = trail_on;
        const Frame smeared = render(mode);
        // The frame is drawn over the faded copy of the same frame: drawn pixels are as they
        // were, the background around them is not black any more (unless the mode drew
        // nothing, like texture mapping of faces that all touch the texture's edge).
        EXPECT_EQ(smeared.colors == cleared.colors, drawn_count(cleared) == 0)
            << render_mode_case_name(mode);
        EXPECT_TRUE(smeared.depths == cleared.depths) << render_mode_case_name(mode);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, MappedModeFrames, testing::ValuesIn(settings()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
