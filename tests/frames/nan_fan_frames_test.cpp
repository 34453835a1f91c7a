// Frames of the two sliver fans around a NaN vertex, colour and depth, compared with digests of
// the frames the walk drew before its rows that miss the view were skipped: skipping them
// must not change a bit. Modes 4 and 7 are left out: their map coordinate slopes go through
// the processor's reciprocal estimate, whose bits differ between processors.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "mode_frame_case.h"
#include "pipeline/render_frame.h"
#include "pipeline/threaded_preparation.h"
#include "scene/scene_store.h"
#include "shading/height_map.h"
#include "shading/scene_preparation.h"
#include "shading/textures.h"
#include "support/calling_thread.h"
#include "support/nan_fan.h"

namespace {

// FNV-1a over the cells' bytes, the same on every platform.
std::uint64_t digest(const void* cells) {
    // The hash starts at the FNV-1a 64-bit offset basis. Each step below folds in one byte by
    // exclusive or and then multiplies by the FNV prime, in that order.
    std::uint64_t hash = 0xCBF29CE484222325u;
    const auto* bytes = static_cast<const std::uint8_t*>(cells);
    // Both buffers hold view_pixels cells of four bytes, so cells must point to at least
    // view_pixels * 4 readable bytes. The product wraps modulo 2^64, which is well defined for an
    // unsigned type. Bit patterns are hashed rather than numbers, and their order counts: the same
    // values in other cells give another digest.
    for (std::size_t i = 0; i < view_pixels * 4; ++i) hash = (hash ^ bytes[i]) * 0x100000001B3u;
    return hash;
}

// Always sixteen upper case digits, the form the table uses. The zero padding matters: without it
// a digest such as 05D78FD3596D3FD2 would lose its first digit and never equal its entry.
std::string hex(std::uint64_t value) {
    char text[24];
    // Sixteen digits and the terminator take 17 of the 24 characters. The cast makes the argument
    // match %llX where std::uint64_t is a different type, such as unsigned long.
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(value));
    return text;
}

// One row of the table: the fan to place, the mode and frame counter to draw it with, and the
// digests expected of the two buffers. The digests are string literals, so the pointers stay valid
// for the whole run.
struct FanFrameCase {
    ModeFrameCase frame;
    bool small_ring;
    const char* colour;
    const char* depth;
};

// GoogleTest finds this by argument-dependent lookup and prints the ring, mode and frame counter
// in its messages instead of the raw bytes of the struct.
void PrintTo(const FanFrameCase& c, std::ostream* out) {
    *out << (c.small_ring ? "SmallRing" : "LargeRing") << mode_frame_case_name(c.frame);
}

class NanFanFrame : public testing::TestWithParam<FanFrameCase> {};

// Each case builds its own store, so no mesh, map or buffer carries over from another case. The
// digests depend on the whole set-up as well as on the walk: a change to the mesh, the lighting or
// the texture that alters a drawn bit fails here too.
TEST_P(NanFanFrame, IsTheFrameOfTheRowByRowWalk) {
    const FanFrameCase& c = GetParam();
    auto store = make_scene_store();
    if (c.small_ring) {
        place_small_ring_nan_fan(*store);
    } else {
        place_nan_fan(*store);
    }
    // Unlike make_hand_made_scene, which skips this step to keep its hand-set normals, the fan
    // goes through the preparation of a new mesh. It needs the vertices and faces placed above, so
    // it cannot move before them.
    prepare_new_mesh(*store);
    relight(*store, calling_thread());
    // The height map is built before the stripes are drawn, the reverse of make_hand_made_scene,
    // so these heights do not come from the stripes' grey. Swapping the two calls could change the
    // input of the bump modes and with it their digests.
    build_height_map(*store);
    make_stripe_texture(*store);
    store->render_mode = c.frame.mode;
    store->frame_counter = c.frame.frame_counter;
    render_frame(*store);
    // The left side is a std::string, so the characters are compared and not the pointers. EXPECT
    // rather than ASSERT lets a mismatch in colour still report the depth below.
    EXPECT_EQ(hex(digest(store->color_buffer)), c.colour);
    // Depth catches what colour cannot. In the small ring, bump_texture_mapping has the same
    // colour digest at counters 0 and 40 but two different depth digests. simple_line is the
    // opposite: its depth digest stays the same while its colour digest changes, so neither check
    // can replace the other.
    EXPECT_EQ(hex(digest(store->depth_buffer)), c.depth);
}

using enum RenderMode;

// Made by the row-by-row walk, before the rows that miss the view were skipped.
INSTANTIATE_TEST_SUITE_P(
    Fans, NanFanFrame,
    testing::Values(
        FanFrameCase{{nodes, 0}, true, "2A994019CD2053DD", "FDEC43C9401C1E25"},
        FanFrameCase{{nodes, 40}, true, "F3F67D09D15A9615", "FDEC43C9401C1E25"},
        FanFrameCase{{flat_shading, 0}, true, "D3C86ED33D39F9CB", "2CEDAD46926CE179"},
        FanFrameCase{{flat_shading, 40}, true, "4D6BBFEBE2E1560D", "EC8CEE396849BD57"},
        FanFrameCase{{gouraud_shading, 0}, true, "D3C86ED33D39F9CB", "2CEDAD46926CE179"},
        FanFrameCase{{gouraud_shading, 40}, true, "4D6BBFEBE2E1560D", "EC8CEE396849BD57"},
        FanFrameCase{{environment_mapping, 0}, true, "8C6A62A3604F9125", "FDEC43C9401C1E25"},
        FanFrameCase{{environment_mapping, 40}, true, "8C6A62A3604F9125", "FDEC43C9401C1E25"},
        FanFrameCase{{texture_mapping, 0}, true, "8C6A62A3604F9125", "FDEC43C9401C1E25"},
        FanFrameCase{{texture_mapping, 40}, true, "8C6A62A3604F9125", "FDEC43C9401C1E25"},
        FanFrameCase{{gouraud_texture_mapping, 0}, true, "7F922516963F8C61", "A0A81949BCC7E0DD"},
        FanFrameCase{{gouraud_texture_mapping, 40}, true, "4BA00450AB82B239", "5739E37C7577DF10"},
        FanFrameCase{{bump_texture_mapping, 0}, true, "8C6A62A3604F9125", "05D78FD3596D3FD2"},
        FanFrameCase{{bump_texture_mapping, 40}, true, "8C6A62A3604F9125", "A7AC08D2C28A5151"},
        FanFrameCase{{gouraud_line, 0}, true, "2148288BBCC6D432", "67423CE2F347141B"},
        FanFrameCase{{gouraud_line, 40}, true, "51BC9C89B731979A", "DD1C0BF8757A0689"},
        FanFrameCase{{flat_shading_float_depth, 0}, true, "8C6A62A3604F9125", "E8E06215EF44DA65"},
        FanFrameCase{{flat_shading_float_depth, 40}, true, "8C6A62A3604F9125", "E8E06215EF44DA65"},
        FanFrameCase{{environment_mapped_line, 0}, true, "C375887F925CFD77", "67423CE2F347141B"},
        FanFrameCase{{environment_mapped_line, 40}, true, "0FF8726775144037", "DD1C0BF8757A0689"},
        FanFrameCase{{textured_line, 0}, true, "45937C78C6CA3059", "67423CE2F347141B"},
        FanFrameCase{{textured_line, 40}, true, "89EA9C1193947111", "DD1C0BF8757A0689"},
        FanFrameCase{{simple_line, 0}, true, "0EE0CBA54D5F6935", "FDEC43C9401C1E25"},
        FanFrameCase{{simple_line, 40}, true, "4F6137719C361905", "FDEC43C9401C1E25"},
        FanFrameCase{{nodes, 0}, false, "9E55176EB96EE0AD", "FDEC43C9401C1E25"},
        FanFrameCase{{nodes, 40}, false, "304DD575185AAC09", "FDEC43C9401C1E25"},
        FanFrameCase{{flat_shading, 0}, false, "7A983B9A2DBF1927", "B1CD56DD33B972E0"},
        FanFrameCase{{flat_shading, 40}, false, "3178EA41ACFD1947", "8E045E0289BBEC02"},
        FanFrameCase{{gouraud_shading, 0}, false, "7A983B9A2DBF1927", "B1CD56DD33B972E0"},
        FanFrameCase{{gouraud_shading, 40}, false, "3178EA41ACFD1947", "8E045E0289BBEC02"},
        FanFrameCase{{environment_mapping, 0}, false, "8C6A62A3604F9125", "FDEC43C9401C1E25"},
        FanFrameCase{{environment_mapping, 40}, false, "8C6A62A3604F9125", "FDEC43C9401C1E25"},
        FanFrameCase{{texture_mapping, 0}, false, "8C6A62A3604F9125", "FDEC43C9401C1E25"},
        FanFrameCase{{texture_mapping, 40}, false, "8C6A62A3604F9125", "FDEC43C9401C1E25"},
        FanFrameCase{{gouraud_texture_mapping, 0}, false, "926787F6D7CC76D5", "2C97C217369C6E24"},
        FanFrameCase{{gouraud_texture_mapping, 40}, false, "B2CF663894F8FA75", "44B18D7329BB14F4"},
        FanFrameCase{{bump_texture_mapping, 0}, false, "8C6A62A3604F9125", "C22426F375403C67"},
        FanFrameCase{{bump_texture_mapping, 40}, false, "8C6A62A3604F9125", "EDDA669FAECDB34F"},
        FanFrameCase{{gouraud_line, 0}, false, "24D3D1A47641F20D", "BE80A227A33B805D"},
        FanFrameCase{{gouraud_line, 40}, false, "5CC695B48AA588CA", "D979AD10DDD5F5DC"},
        FanFrameCase{{flat_shading_float_depth, 0}, false, "50D0C26F59C30585", "97F826C5AEB98CAD"},
        FanFrameCase{{flat_shading_float_depth, 40}, false, "5FC0B85E1BC37B7B", "D55EFDFB66BEE500"},
        FanFrameCase{{environment_mapped_line, 0}, false, "D519EDF373A45E25", "BE80A227A33B805D"},
        FanFrameCase{{environment_mapped_line, 40}, false, "ACEE20FE68E8A677", "D979AD10DDD5F5DC"},
        FanFrameCase{{textured_line, 0}, false, "2476B8D570E7C7A6", "BE80A227A33B805D"},
        FanFrameCase{{textured_line, 40}, false, "F8662DBA16BAAEC9", "D979AD10DDD5F5DC"},
        FanFrameCase{{simple_line, 0}, false, "8EA757893DCB2F40", "FDEC43C9401C1E25"},
        FanFrameCase{{simple_line, 40}, false, "B12AFD9BFB5C5B15", "FDEC43C9401C1E25"}),
    [](const auto& info) {
        // GoogleTest needs a distinct name for each case. Every pair of mode and frame counter
        // stands in the table twice, once for each ring, so the name without the ring would occur
        // twice.
        return std::string(info.param.small_ring ? "SmallRing" : "LargeRing") +
               mode_frame_case_name(info.param.frame);
    });

}  // namespace
