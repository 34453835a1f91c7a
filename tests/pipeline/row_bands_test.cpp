// A frame drawn band by band, each band walking every face with its own row limits, against
// the same frame drawn over the whole view: the same pixels and depths, byte for byte, in every
// render mode, with band edges inside triangles, on lines and on the view's last rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "frame_scene.h"
#include "pipeline/draw_faces.h"
#include "pipeline/render_frame.h"
#include "pipeline/render_modes.h"
#include "pipeline/threaded_preparation.h"
#include "raster/scan/row_band.h"
#include "shading/height_map.h"
#include "shading/textures.h"
#include "support/calling_thread.h"
#include "support/render_mode_cases.h"

namespace {

struct ScreenCorner {
    int x;
    int y;
    int z;
};

// Corners 0 and 1 are the edge the line modes draw.
struct HandFace {
    ScreenCorner a;
    ScreenCorner b;
    ScreenCorner c;
};

// Rows 250, 299 and 300 and the last rows 598 and 599 are where the bands below meet.
const HandFace faces[] = {
    {{100, 100, 1100}, {800, 180, 1050}, {300, 450, 1000}},  // across every middle edge
    {{150, 240, 990}, {700, 260, 980}, {400, 320, 1020}},    // pierces the one above
    {{120, 250, 970}, {780, 250, 990}, {450, 280, 960}},     // its first edge is row 250
    {{100, 299, 960}, {600, 299, 940}, {350, 200, 1010}},    // its first edge is row 299
    {{500, 200, 950}, {520, 330, 1000}, {560, 330, 900}},    // a steep edge across two edges
    {{100, 295, 1000}, {800, 305, 930}, {450, 100, 990}},    // a shallow edge across row 300
    {{300, 150, 980}, {450, 300, 990}, {320, 310, 960}},     // a diagonal edge down
    {{600, 350, 970}, {700, 250, 950}, {720, 340, 990}},     // a diagonal edge up
    {{50, 200, 1000}, {50, 400, 960}, {90, 300, 980}},       // a vertical edge
    {{200, 590, 940}, {700, 599, 970}, {450, 700, 950}},     // over the last rows and below
    {{450, -2000, 1030}, {300, 597, 920}, {600, 599, 960}},  // from far above to the bottom
};

// Every band of cuts[i] to cuts[i + 1].
const std::vector<int> band_cuts = {0, 250, 299, 300, 598, 599, 600};

std::int16_t texel_of(int value, int extent) {
    return static_cast<std::int16_t>(std::clamp(value * 511 / extent, 0, 511));
}

// Normals lean with the position, so lit and mapped modes vary across every face.
std::unique_ptr<SceneStore> banded_scene(RenderMode mode) {
    auto store = make_frame_store(static_cast<std::uint8_t>(mode));
    for (const HandFace& face : faces) {
        std::uint16_t corners[3];
        int k = 0;
        for (const ScreenCorner& c : {face.a, face.b, face.c}) {
            const float nx = static_cast<float>(std::clamp(c.x, 0, 900) - 450) / 900.0f;
            const float ny = static_cast<float>(std::clamp(c.y, 0, 600) - 300) / 600.0f;
            const float nz = -std::sqrt(1.0f - nx * nx - ny * ny);
            corners[k] = add_screen_vertex(*store, c.x, c.y, c.z, {nx, ny, nz});
            store->tex_coords[corners[k]] = {texel_of(c.x, view_width),
                                             texel_of(c.y, view_height)};
            ++k;
        }
        add_face(*store, corners[0], corners[1], corners[2]);
    }
    relight(*store, calling_thread());
    build_height_map(*store);
    make_stripe_texture(*store);
    clear_frame_buffers(*store, calling_thread());
    transform_frame_vertices(*store, calling_thread());
    colour_faces(*store, {0, store->face_count});
    return store;
}

void draw_band(SceneStore& store, RowBand band) {
    const FaceRoutine draw_face = render_mode_entry(store.render_mode).draw_face;
    for (std::uint32_t f = 0; f < store.face_count; ++f) draw_face(store, f, band);
}

std::vector<std::uint32_t> colours(const SceneStore& store) {
    return {store.color_buffer, store.color_buffer + view_pixels};
}

std::vector<RenderMode> every_mode() {
    std::vector<RenderMode> modes;
    for (int mode = 0; mode < render_mode_count; ++mode) {
        modes.push_back(static_cast<RenderMode>(mode));
    }
    return modes;
}

std::vector<std::int32_t> depths(const SceneStore& store) {
    return {store.depth_buffer, store.depth_buffer + view_pixels};
}

class RowBands : public testing::TestWithParam<RenderMode> {};

TEST_P(RowBands, BandByBandDrawsTheWholeViewFrame) {
    auto whole = banded_scene(GetParam());
    draw_band(*whole, whole_view);
    auto banded = banded_scene(GetParam());
    for (std::size_t i = 0; i + 1 < band_cuts.size(); ++i) {
        draw_band(*banded, {band_cuts[i], band_cuts[i + 1]});
    }
    // The scene must draw something in every mode, or the comparison shows nothing.
    EXPECT_NE(colours(*whole), colours(*make_frame_store(0)));
    EXPECT_EQ(colours(*banded), colours(*whole));
    EXPECT_EQ(depths(*banded), depths(*whole));
}

TEST_P(RowBands, ABandWritesNoRowOutsideIt) {
    auto store = banded_scene(GetParam());
    const std::vector<std::uint32_t> before_colours = colours(*store);
    const std::vector<std::int32_t> before_depths = depths(*store);
    const RowBand band = {250, 300};
    draw_band(*store, band);
    const auto outside = [&](std::size_t i) {
        return !band.holds(static_cast<std::int32_t>(i / view_width));
    };
    for (std::size_t i = 0; i < static_cast<std::size_t>(view_pixels); ++i) {
        if (!outside(i)) continue;
        ASSERT_EQ(store->color_buffer[i], before_colours[i]) << "pixel " << i;
        ASSERT_EQ(store->depth_buffer[i], before_depths[i]) << "pixel " << i;
    }
}

// Faces are listed under the bands their rows reach as the mode table gives them, so no band
// above a face's top row or below the last row the table lets it write may get a pixel of it:
// the band that starts at a triangle's bottom row gets nothing (a flat bottom edge on row 299).
TEST_P(RowBands, NoBandBeyondTheRowsTheModeTableGivesAFaceGetsAPixelOfIt) {
    const RenderModeEntry& mode = render_mode_entry(GetParam());
    const int rows_left = mode.face_rows == FaceRows::above_bottom_row ? 1 : 0;
    auto store = banded_scene(GetParam());
    const std::vector<std::uint32_t> before_colours = colours(*store);
    const std::vector<std::int32_t> before_depths = depths(*store);
    for (std::uint32_t f = 0; f < store->face_count; ++f) {
        const Face face = store->faces[f];
        const auto row = [&](std::uint16_t vertex) { return int{store->screen_points[vertex].y}; };
        const int top = std::min({row(face.a), row(face.b), row(face.c)});
        const int bottom = std::max({row(face.a), row(face.b), row(face.c)});
        mode.draw_face(*store, f, {0, std::clamp(top, 0, view_height)});
        mode.draw_face(*store, f,
                       {std::clamp(bottom - rows_left + 1, 0, view_height), view_height});
    }
    EXPECT_EQ(colours(*store), before_colours);
    EXPECT_EQ(depths(*store), before_depths);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, RowBands, testing::ValuesIn(every_mode()),
                         RenderModeCaseName());

TEST(ViewBands, SplitTheRowsWithoutGapOrOverlap) {
    for (const std::uint32_t count : {1u, 2u, 3u, 7u, 16u, 600u}) {
        std::int32_t next = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            const RowBand band = view_band(i, count);
            EXPECT_EQ(band.first, next) << count << " bands";
            EXPECT_GT(band.end, band.first) << count << " bands";
            next = band.end;
        }
        EXPECT_EQ(next, view_height) << count << " bands";
    }
}

}  // namespace
