/*
 * Checks which light map element a face takes its colour from, first by calling the lookups
 * directly and then through whole frames. The map is filled with its own indices, so a colour read
 * back gives the element it came from. Flat colours average the three normals and use x for the
 * row and y for the column, while the corner lookup of the Gouraud modes uses them the other way
 * round.
 */
#include <gtest/gtest.h>

#include "pipeline/frame_scene.h"
#include "pipeline/light_lookup.h"
#include "pipeline/render_frame.h"
#include "scene/scene_store.h"
#include "support/case_names.h"
#include "support/render_mode_cases.h"

namespace {

struct FaceColourCase {
    const char* what;
    Vector3 n0, n1, n2;
    std::uint32_t element;
};

void PrintTo(const FaceColourCase& c, std::ostream* out) { *out << c.what; }

// The flat modes read row fu (from the averaged x) and column fv (from the averaged y).
const FaceColourCase face_colour_cases[] = {
    {"all along x", {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, 510 * 512 + 255},
    {"all facing the viewer", {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, 255 * 512 + 255},
    {"all along y", {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, 255 * 512 + 510},
    {"x, y and minus x", {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, 255 * 512 + 340},  // ay = 1/3: 85 + 255
};

// Because the stored top bytes are 0, a top byte of 255 in a result has to come from the lookup or
// the drawing, not from the map.
void fill_light_map_with_indices(SceneStore& store) {
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(map_pixels); ++i) {
        store.light_map[i] = i;  // top byte 0 everywhere
    }
}

class FaceColour : public testing::TestWithParam<FaceColourCase> {};

TEST_P(FaceColour, ReadsTheAveragedElementWithTopByte255) {
    const FaceColourCase& c = GetParam();
    auto store = make_scene_store();
    fill_light_map_with_indices(*store);
    EXPECT_EQ(face_colour(store->light_map, c.n0, c.n1, c.n2), 0xFF000000u | c.element);
}

INSTANTIATE_TEST_SUITE_P(Normals, FaceColour, testing::ValuesIn(face_colour_cases),
                         CaseNameFromWhat());

// A component of 1000 would give 255 * 1000 + 255, far past the last row or column, so the lookups
// have to bound it. The test fixes the limit and leaves open which element is read.
TEST(FaceColour, StaysInsideTheMapForNormalsFarFromUnitLength) {
    auto store = make_scene_store();
    fill_light_map_with_indices(*store);
    const Vector3 huge{1000.0f, -1000.0f, 0.0f};
    const std::uint32_t colour = face_colour(store->light_map, huge, huge, huge);
    EXPECT_EQ(colour >> 24, 0xFFu);
    EXPECT_LT(colour & 0x00FFFFFFu, static_cast<std::uint32_t>(map_pixels));
    // The corner lookup returns the element as stored, with top byte 0 here, so it needs no mask.
    const std::uint32_t corner = corner_light(store->light_map, huge);
    EXPECT_LT(corner, static_cast<std::uint32_t>(map_pixels));
}

// A triangle drawn by a shading mode shows the colour of its light map element inside; the
// corner normals all agree, so the Gouraud colour is constant too.
struct ShadedFaceCase {
    RenderMode mode;
    const char* normal_name;
    Vector3 normal;
    std::uint32_t pixel;
};

// The same normal runs under several modes, so the mode has to be part of the name to keep the
// test names unique.
std::string shaded_face_name(const ShadedFaceCase& c) {
    return render_mode_case_name(c.mode) + case_name(c.normal_name);
}

void PrintTo(const ShadedFaceCase& c, std::ostream* out) { *out << shaded_face_name(c); }

using enum RenderMode;

// The normal along x tells the two lookups apart: flat modes read row 510, column 255, and Gouraud
// reads row 255, column 510. The normal facing the viewer has x and y of 0 and gives the same
// element in both.
const ShadedFaceCase shaded_face_cases[] = {
    {flat_shading, "along x", {1, 0, 0}, 0xFF000000u | (510 * 512 + 255)},
    {flat_shading_float_depth, "along x", {1, 0, 0}, 0xFF000000u | (510 * 512 + 255)},
    {flat_shading, "facing the viewer", {0, 0, -1}, 0xFF000000u | (255 * 512 + 255)},
    {gouraud_shading, "facing the viewer", {0, 0, -1}, 0xFF000000u | (255 * 512 + 255)},
    {gouraud_shading, "along x", {1, 0, 0}, 0xFF000000u | (255 * 512 + 510)},
};

class ShadedFace : public testing::TestWithParam<ShadedFaceCase> {};

TEST_P(ShadedFace, ShowsTheLightMapElementOfItsNormals) {
    const ShadedFaceCase& c = GetParam();
    auto store = make_frame_store(static_cast<std::uint8_t>(c.mode));
    fill_light_map_with_indices(*store);
    const std::uint16_t a = add_screen_vertex(*store, 400, 250, 1000, c.normal);
    const std::uint16_t b = add_screen_vertex(*store, 500, 260, 1010, c.normal);
    const std::uint16_t d = add_screen_vertex(*store, 440, 350, 990, c.normal);
    add_face(*store, a, b, d);
    render_frame(*store);
    // On row 280 the triangle spans roughly columns 412 to 487, so column 450 is well inside and
    // away from edge rounding. The pixel at (10, 10) lies outside and must keep the background.
    EXPECT_EQ(pixel_at(*store, 450, 280), c.pixel);
    EXPECT_EQ(pixel_at(*store, 10, 10), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, ShadedFace, testing::ValuesIn(shaded_face_cases),
                         [](const auto& info) { return shaded_face_name(info.param); });

}  // namespace
