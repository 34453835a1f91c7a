// What the colour and depth buffers hold after whole frames of the hand-made mesh: the clear
// value where nothing was drawn, the depth and colour of the nearest surface elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "hand_made_scene.h"
#include "mode_frame_case.h"
#include "pipeline/render_frame.h"
#include "raster/scan/fixed_point.h"

namespace {

struct Buffers {
    std::vector<std::uint32_t> colour;
    std::vector<std::int32_t> depth;
};

Buffers render(SceneStore& store) {
    render_frame(store);
    return {{store.color_buffer, store.color_buffer + view_pixels},
            {store.depth_buffer, store.depth_buffer + view_pixels}};
}

bool float_depth(RenderMode mode) { return mode == RenderMode::flat_shading_float_depth; }

std::int32_t clear_cell(RenderMode mode) {
    return float_depth(mode) ? std::bit_cast<std::int32_t>(depth_clear_float) : depth_clear_fixed;
}

bool nearer(std::int32_t a, std::int32_t b, RenderMode mode) {
    return float_depth(mode) ? std::bit_cast<float>(a) < std::bit_cast<float>(b) : a < b;
}

// Depths of the frame-0 probes below in whole units; 0 where nothing is drawn.
struct Probe {
    int x;
    int y;
    int depth;
    const char* what;
};

const Probe frame_zero_probes[] = {
    {20, 20, 0, "outside the mesh"},
    {450, 480, 1100, "face 0 alone"},
    {440, 380, 950, "face 1 in front of face 0"},
    {470, 390, 950, "faces 1 and 3 at equal depth"},
    {560, 385, 950, "face 3 alone"},
};

class ParallelFaces : public testing::TestWithParam<RenderMode> {};

// A face parallel to the view keeps its projected depth across every pixel, exactly: x 256 in
// 24.8 cells, the single-precision value itself in the float cells of mode 10.
TEST_P(ParallelFaces, HoldTheirProjectedDepthAndTheClearValueLiesElsewhere) {
    const RenderMode mode = GetParam();
    auto store = make_hand_made_scene(mode, 0);
    render_frame(*store);
    for (const Probe& probe : frame_zero_probes) {
        const int index = probe.y * view_width + probe.x;
        const std::int32_t cell = store->depth_buffer[index];
        if (probe.depth == 0) {
            EXPECT_EQ(cell, clear_cell(mode)) << probe.what;
            EXPECT_EQ(store->color_buffer[index], 0u) << probe.what;
        } else if (float_depth(mode)) {
            EXPECT_EQ(std::bit_cast<float>(cell), static_cast<float>(probe.depth)) << probe.what;
        } else {
            EXPECT_EQ(cell, probe.depth * 256) << probe.what;
        }
    }
    if (float_depth(mode)) {
        EXPECT_EQ(store->depth_buffer[20 * view_width + 20], 0x45BB80CD);
    }
}

using enum RenderMode;

INSTANTIATE_TEST_SUITE_P(TriangleModes, ParallelFaces,
                         testing::Values(flat_shading, gouraud_shading, flat_shading_float_depth),
                         RenderModeCaseName());

// Where two faces meet at equal depth the one drawn first stays: face 1 shows its own flat
// colour where face 3 overlaps it.
TEST(FlatFaces, OfTwoAtEqualDepthTheFirstDrawnStays) {
    for (const RenderMode mode : {RenderMode::flat_shading, RenderMode::flat_shading_float_depth}) {
        SCOPED_TRACE(render_mode_case_name(mode));
        auto store = make_hand_made_scene(mode, 0);
        render_frame(*store);
        const std::uint32_t face_1 = store->color_buffer[380 * view_width + 440];
        const std::uint32_t face_3 = store->color_buffer[385 * view_width + 560];
        ASSERT_NE(face_1, face_3);
        EXPECT_EQ(store->color_buffer[390 * view_width + 470], face_1);
    }
}

class NearestSurface : public testing::TestWithParam<ModeFrameCase> {};

// Each face drawn alone shows where it covers and with what depth and colour. The whole mesh
// must then hold, at every pixel, the clear value where no face covers it, and otherwise the
// depth and colour of the nearest covering face, the first in stored order among equals.
TEST_P(NearestSurface, EveryPixelShowsTheNearestOfTheFacesDrawnAlone) {
    const auto [mode, frame_counter] = GetParam();
    auto store = make_hand_made_scene(mode, frame_counter);
    const Buffers whole = render(*store);

    const std::vector<Face> faces(store->faces, store->faces + store->face_count);
    std::vector<Buffers> alone;
    for (const Face& face : faces) {
        store->faces[0] = face;
        store->face_count = 1;
        alone.push_back(render(*store));
    }

    const std::int32_t clear = clear_cell(mode);
    int covered = 0;
    int mismatches = 0;
    for (int i = 0; i < view_pixels && mismatches < 10; ++i) {
        const Buffers* winner = nullptr;
        for (const Buffers& face : alone) {
            if (face.depth[i] == clear) continue;
            if (winner == nullptr || nearer(face.depth[i], winner->depth[i], mode)) winner = &face;
        }
        const std::uint32_t colour = winner ? winner->colour[i] : 0u;
        const std::int32_t depth = winner ? winner->depth[i] : clear;
        covered += winner != nullptr;
        if (whole.colour[i] != colour || whole.depth[i] != depth) {
            ++mismatches;
            ADD_FAILURE() << "pixel (" << i % view_width << ", " << i / view_width << ")";
        }
    }
    EXPECT_GT(covered, 500);
}

// In the float-depth mode every drawn cell holds a single-precision depth of the mesh, in the
// other modes a 24.8 one: all within the mesh's reach of depth 1000.
TEST_P(NearestSurface, EveryDrawnCellHoldsADepthOfTheMesh) {
    const auto [mode, frame_counter] = GetParam();
    auto store = make_hand_made_scene(mode, frame_counter);
    double reach = 0.0;
    for (int v = 0; v < store->vertex_count; ++v) {
        const Vector3& p = store->model_vertices[v];
        reach = std::max(reach, std::sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z));
    }
    render_frame(*store);
    for (int i = 0; i < view_pixels; ++i) {
        const std::int32_t cell = store->depth_buffer[i];
        if (cell == clear_cell(mode)) continue;
        const double depth = float_depth(mode) ? std::bit_cast<float>(cell) : cell / 256.0;
        // Corner depths are rounded to whole units before they are interpolated.
        ASSERT_LE(std::abs(depth - 1000.0), reach + 0.5)
            << "pixel (" << i % view_width << ", " << i / view_width << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(DepthTestedModes, NearestSurface,
                         testing::ValuesIn(mode_frame_cases(
                             {flat_shading, gouraud_shading, gouraud_line,
                              flat_shading_float_depth},
                             {0, 40, 200})),
                         ModeFrameCaseName());

}  // namespace
