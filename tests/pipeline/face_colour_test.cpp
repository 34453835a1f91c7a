#include <gtest/gtest.h>

#include "scene/scene_store.h"
#include "pipeline/frame_scene.h"
#include "pipeline/light_lookup.h"
#include "pipeline/render_frame.h"

namespace {

struct FaceColourCase {
    Vector3 n0, n1, n2;
    std::uint32_t element;
};

// The flat modes read row fu (from the averaged x) and column fv (from the averaged y).
const FaceColourCase face_colour_cases[] = {
    {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, 510 * 512 + 255},
    {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, 255 * 512 + 255},
    {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, 255 * 512 + 510},
    {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, 255 * 512 + 340},  // ay = 1/3: 85 + 255
};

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

INSTANTIATE_TEST_SUITE_P(Normals, FaceColour, testing::ValuesIn(face_colour_cases));

TEST(FaceColour, StaysInsideTheMapForNormalsFarFromUnitLength) {
    auto store = make_scene_store();
    fill_light_map_with_indices(*store);
    const Vector3 huge{1000.0f, -1000.0f, 0.0f};
    const std::uint32_t colour = face_colour(store->light_map, huge, huge, huge);
    EXPECT_EQ(colour >> 24, 0xFFu);
    EXPECT_LT(colour & 0x00FFFFFFu, static_cast<std::uint32_t>(map_pixels));
    const std::uint32_t corner = corner_light(store->light_map, huge);
    EXPECT_LT(corner, static_cast<std::uint32_t>(map_pixels));
}

// A triangle drawn by a shading mode shows the colour of its light map element inside; the
// corner normals all agree, so the Gouraud colour is constant too.
struct ShadedFaceCase {
    std::uint8_t mode;
    Vector3 normal;
    std::uint32_t pixel;
};

const ShadedFaceCase shaded_face_cases[] = {
    {1, {1, 0, 0}, 0xFF000000u | (510 * 512 + 255)},
    {10, {1, 0, 0}, 0xFF000000u | (510 * 512 + 255)},
    {1, {0, 0, -1}, 0xFF000000u | (255 * 512 + 255)},
    {2, {0, 0, -1}, 0xFF000000u | (255 * 512 + 255)},
    {2, {1, 0, 0}, 0xFF000000u | (255 * 512 + 510)},
};

class ShadedFace : public testing::TestWithParam<ShadedFaceCase> {};

TEST_P(ShadedFace, ShowsTheLightMapElementOfItsNormals) {
    const ShadedFaceCase& c = GetParam();
    auto store = make_frame_store(c.mode);
    fill_light_map_with_indices(*store);
    const std::uint16_t a = add_screen_vertex(*store, 400, 250, 1000, c.normal);
    const std::uint16_t b = add_screen_vertex(*store, 500, 260, 1010, c.normal);
    const std::uint16_t d = add_screen_vertex(*store, 440, 350, 990, c.normal);
    add_face(*store, a, b, d);
    render_frame(*store);
    EXPECT_EQ(pixel_at(*store, 450, 280), c.pixel);
    EXPECT_EQ(pixel_at(*store, 10, 10), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, ShadedFace, testing::ValuesIn(shaded_face_cases));

}  // namespace
