/*
 * Renders scenes of one or two faces and compares the lit pixels of the colour buffer with
 * hand-made sets. Each test makes a store for one render mode number (0 for corner dots, 13 for
 * plain lines, 9 for Gouraud lines), adds vertices, adds faces that name them by index, and calls
 * render_frame. Vertices are given as screen positions, which hold because the store stays at
 * frame 0 with view_scale 1. The light map has to be filled before the frame is rendered, as the
 * Gouraud lines take their colours from it.
 */
#include "pipeline/draw_faces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "pipeline/frame_scene.h"
#include "pipeline/render_frame.h"
#include "pipeline/render_modes.h"
#include "raster/modes/draw_line.h"
#include "raster/modes/line_pixels.h"
#include "scene/scene_store.h"
#include "support/case_names.h"

namespace {

// A pixel counts as lit when it differs from 0, the background of these frames. A line drawn in
// colour 0 would go unnoticed, so the tests choose light map values that are not 0 where they
// draw.
PixelSet lit_pixels(const SceneStore& store) {
    return pixels_differing(store.color_buffer, view_width, view_height, 0);
}

// Every light map element holds its own index in its colour bytes, so a colour names the
// element it came from.
void fill_light_map_with_indices(SceneStore& store, std::uint32_t top_byte) {
    // The index has to stay below 2^24, or it would run into top_byte.
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(map_pixels); ++i) {
        store.light_map[i] = top_byte << 24 | i;
    }
}

struct NodeCase {
    const char* what;
    std::vector<std::pair<int, int>> corners;  // one face, corners in order
    PixelSet plotted;
};

void PrintTo(const NodeCase& c, std::ostream* out) { *out << c.what; }

// A corner is plotted for columns 1 to 899 and rows 1 to 599, so column 0 and row 0 count as
// outside here although they belong to the view. The first corner outside ends the face: in "fail
// ends the face" the corner (20, 20) is in view but stays dark because (900, 5) comes before it.
// Column -32768 is what the projection gives for a value that does not fit 16 bits, and it fails
// like any other negative column.
const NodeCase node_cases[] = {
    {"all inside", {{1, 1}, {899 - 1, 300}, {450, 599}}, {{1, 1}, {898, 300}, {450, 599}}},
    {"corner 0 at x 950", {{950, 300}, {10, 10}, {20, 20}}, {}},
    {"corner on column 0", {{1, 1}, {5, 5}, {0, 7}}, {{1, 1}, {5, 5}}},
    {"corner on row 0", {{1, 1}, {5, 5}, {7, 0}}, {{1, 1}, {5, 5}}},
    {"fail ends the face", {{10, 10}, {900, 5}, {20, 20}}, {{10, 10}}},
    {"row 600 fails", {{899, 599}, {30, 600}, {20, 20}}, {{899, 599}}},
    {"overflowed projection", {{40, 40}, {-32768, 5}, {20, 20}}, {{40, 40}}},
};

class NodesOfObject : public testing::TestWithParam<NodeCase> {};

TEST_P(NodesOfObject, PlotsCornersUpToTheFirstOneOutside) {
    const NodeCase& c = GetParam();
    auto store = make_frame_store(0);
    std::uint16_t corner[3];
    for (int k = 0; k < 3; ++k) {
        corner[k] = add_screen_vertex(*store, c.corners[k].first, c.corners[k].second);
    }
    add_face(*store, corner[0], corner[1], corner[2]);
    render_frame(*store);
    EXPECT_EQ(lit_pixels(*store), c.plotted);
    // The set tells where pixels are lit but not their colour, so the white is checked separately.
    for (const auto& [x, y] : c.plotted) {
        EXPECT_EQ(pixel_at(*store, x, y), 0xFFFFFFFFu);
    }
    // Plotting corners must leave no mark in the depth buffer, though the vertices have depth
    // 1000.
    EXPECT_TRUE(std::all_of(store->depth_buffer, store->depth_buffer + view_pixels,
                            [](std::int32_t z) { return z == 0x13880000; }));
}

INSTANTIATE_TEST_SUITE_P(Faces, NodesOfObject, testing::ValuesIn(node_cases), CaseNameFromWhat());

// Vertex a is in view but follows the off-screen corner in both faces, so neither plots it. Vertex
// b comes after that corner in the first face and before it in the second, and one such face is
// enough.
TEST(NodesOfObject, AVertexShowsWhenAnyFaceListsItBeforeAnOffScreenCorner) {
    auto store = make_frame_store(0);
    const std::uint16_t off = add_screen_vertex(*store, -5, 100);
    const std::uint16_t a = add_screen_vertex(*store, 100, 100);
    const std::uint16_t b = add_screen_vertex(*store, 200, 100);
    add_face(*store, off, a, b);  // plots nothing
    add_face(*store, b, off, a);  // plots b only
    render_frame(*store);
    EXPECT_EQ(lit_pixels(*store), (PixelSet{{200, 100}}));
}

struct PlainEdgeCase {
    const char* what;
    int x0, y0, x1, y1;
    bool drawn;
};

void PrintTo(const PlainEdgeCase& c, std::ostream* out) { *out << c.what; }

// Unlike the corner dots, this mode accepts column 0 and row 0: ends may lie on columns 0 to 899
// and rows 0 to 599. The failing cases step one pixel past a limit, and the whole line is dropped
// rather than clipped.
const PlainEdgeCase plain_edge_cases[] = {
    {"from the bottom right corner to the top left", 899, 599, 0, 0, true},
    {"from the top left corner to the bottom right", 0, 0, 899, 599, true},
    {"second end right of the view", 899, 599, 900, 0, false},
    {"second end below the view", 899, 599, 0, 600, false},
    {"first end left of the view", -1, 0, 0, 0, false},
};

class SimpleLineMode : public testing::TestWithParam<PlainEdgeCase> {};

TEST_P(SimpleLineMode, DrawsOnlyWhenBothEndsLieInTheView) {
    const PlainEdgeCase& c = GetParam();
    auto store = make_frame_store(13);
    const std::uint16_t a = add_screen_vertex(*store, c.x0, c.y0);
    const std::uint16_t b = add_screen_vertex(*store, c.x1, c.y1);
    const std::uint16_t far_corner = add_screen_vertex(*store, -400, 2000);  // corner 2 unused
    add_face(*store, a, b, far_corner);
    render_frame(*store);
    const PixelSet pixels = lit_pixels(*store);
    EXPECT_EQ(!pixels.empty(), c.drawn);
    // For a line that must not be drawn the set is empty and this loop checks nothing; the
    // comparison above covers that case.
    for (const auto& [x, y] : pixels) {
        EXPECT_EQ(pixel_at(*store, x, y), 0x0000FF00u);
    }
    // Both drawn cases join the same two corners of the view in opposite directions, so one check
    // at (0, 0) serves for both.
    if (c.drawn) {
        // (0, 0) is the top end; it starts the first run.
        EXPECT_EQ(pixel_at(*store, 0, 0), 0x0000FF00u);
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, SimpleLineMode, testing::ValuesIn(plain_edge_cases),
                         CaseNameFromWhat());

// The line drawer takes its target and row width as an argument. A line sent to the texture first
// must not redirect the lines of the next frame.
TEST(SimpleLineMode, LandsInTheViewAfterALineWasDrawnIntoTheTexture) {
    auto store = make_frame_store(13);
    draw_line({store->texture, map_size}, 0, 5, 3, 5);

    const std::uint16_t a = add_screen_vertex(*store, 10, 20);
    const std::uint16_t b = add_screen_vertex(*store, 30, 20);
    add_face(*store, a, b, a);
    render_frame(*store);
    PixelSet expected;
    // The end column is left out: a line from 10 to 30 lights columns 10 to 29.
    for (int x = 10; x < 30; ++x) {
        expected.insert({x, 20});
    }
    EXPECT_EQ(lit_pixels(*store), expected);
    EXPECT_EQ(store->texture[5 * map_size + 0], 0x0000FF00u);
    // This is where the frame's line would have started had it gone to the texture.
    EXPECT_EQ(store->texture[20 * map_size + 10], 0u);
}

// Both cases use the same three vertices and only rotate their order, so a different edge becomes
// the one from corner 0 to corner 1. The pixel of the second end is not drawn: the edge from (10,
// 10) to (14, 10) stops at column 13.
TEST(GouraudLineMode, DrawsOnlyTheEdgeFromCorner0ToCorner1) {
    const struct {
        int order[3];
        PixelSet expected;
    } cases[] = {
        {{0, 1, 2}, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},  // edge a-b, horizontal
        {{1, 2, 0}, {{14, 10}, {14, 11}, {14, 12}}},            // edge b-c, vertical
    };
    for (const auto& c : cases) {
        auto store = make_frame_store(9);
        // With one value in the whole map the line colour does not depend on which element the
        // normals select.
        std::fill_n(store->light_map, map_pixels, 0x00102030u);
        const std::uint16_t corners[3] = {add_screen_vertex(*store, 10, 10),
                                          add_screen_vertex(*store, 14, 10),
                                          add_screen_vertex(*store, 14, 13)};
        add_face(*store, corners[c.order[0]], corners[c.order[1]], corners[c.order[2]]);
        render_frame(*store);
        EXPECT_EQ(lit_pixels(*store), c.expected);
        for (const auto& [x, y] : c.expected) {
            EXPECT_EQ(pixel_at(*store, x, y), 0x00102030u);
        }
    }
}

struct NormalLookupCase {
    const char* what;
    Vector3 normal;
    // Row times 512 plus column, where a component n gives 255 * n + 255. For the normal (0.6,
    // -0.8, 0) the column is 153 + 255 = 408 and the row is -204 + 255 = 51, so the element is 51
    // * 512 + 408 = 26520.
    std::uint32_t element;
};

void PrintTo(const NormalLookupCase& c, std::ostream* out) { *out << c.what; }

// A corner colour reads row nv (from n.y) and column nu (from n.x).
const NormalLookupCase corner_lookups[] = {
    {"facing the viewer", {0.0f, 0.0f, -1.0f}, 255 * 512 + 255},
    {"along x", {1.0f, 0.0f, 0.0f}, 255 * 512 + 510},
    {"along y", {0.0f, 1.0f, 0.0f}, 510 * 512 + 255},
    {"along minus x", {-1.0f, 0.0f, 0.0f}, 255 * 512 + 0},
    {"up and to the right", {0.6f, -0.8f, 0.0f}, 51 * 512 + 408},
};

class CornerLightInGouraudLines : public testing::TestWithParam<NormalLookupCase> {};

TEST_P(CornerLightInGouraudLines, ReadsTheElementOfTheNormal) {
    const NormalLookupCase& c = GetParam();
    auto store = make_frame_store(9);
    // The map carries 0xFF in its top bytes so that the 0 expected in the pixels shows that the
    // line drops them.
    fill_light_map_with_indices(*store, 0xFF);
    const std::uint16_t a = add_screen_vertex(*store, 100, 100, 1000, c.normal);
    const std::uint16_t b = add_screen_vertex(*store, 108, 103, 1000, c.normal);
    add_face(*store, a, b, a);
    render_frame(*store);
    // Both ends carry the same colour, so every pixel shows it, with top byte 0.
    const PixelSet pixels = lit_pixels(*store);
    // The line is wider than it is high, so it lights one pixel for each column from 100 to 107.
    ASSERT_EQ(pixels.size(), 8u);
    for (const auto& [x, y] : pixels) {
        EXPECT_EQ(pixel_at(*store, x, y), c.element);
    }
}

INSTANTIATE_TEST_SUITE_P(Normals, CornerLightInGouraudLines, testing::ValuesIn(corner_lookups),
                         CaseNameFromWhat());

}  // namespace
