/*
 * Runs start-up on a scene store and a headless platform, then compares what the store holds with
 * worked figures or with data built a second time in another store. The control points are drawn
 * from the seed first, before a model is asked for, and the height map's noise goes on from where
 * they stop, so the order of draws decides the results. The failure tests call start_up directly
 * to read its outcome and the text on stderr.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app_fixture.h"
#include "editor/editor_panel.h"
#include "shading/height_map.h"
#include "shading/textures.h"
#include "support/calling_thread.h"

class StartUp : public StartedApp {};

TEST_F(StartUp, PreparesMeshAndMapsFromTheStoredLights) {
    // Any value but 300, so the check after start() fails if start-up leaves the scale alone.
    store->view_scale = 5.0f;
    start();
    EXPECT_EQ(store->view_scale, 300.0f);
    EXPECT_EQ(store->vertex_count, small_model_vertices.size());
    EXPECT_EQ(store->face_count, small_model_faces.size());
    EXPECT_EQ(store->model_file_kind, ModelKind::three_ds);

    // The stored lights, normalised; start-up draws no random ones.
    EXPECT_NEAR(store->lights[1].direction.x, -0.408248, 1e-6);
    // 1/sqrt(6) is 0.408248 and 2/sqrt(6) is 0.816497. Their squares add to 5/6, which leaves 1/6
    // for y in a unit vector.
    EXPECT_NEAR(store->lights[1].direction.z, -0.816497, 1e-6);
    EXPECT_NEAR(store->lights[2].direction.y, 0.408248, 1e-6);
    EXPECT_EQ(store->light_map[256 * map_size + 256], 0x005F8234u);
    EXPECT_EQ(store->spot_map[256 * map_size + 256], 0xFF37FFFFu);

    // The longest extent of the box (x: 0 to 4) becomes -1 to 1.
    EXPECT_NEAR(store->model_vertices[0].x, -1.0f, 1.0f / 2048);
    EXPECT_NEAR(store->model_vertices[1].x, 1.0f, 1.0f / 2048);
    // Normals exist: the first face lies in the plane z = 0.
    EXPECT_FLOAT_EQ(std::abs(store->face_normals[0].z), 1.0f);
}

TEST_F(StartUp, BuildsTheHeightMapTextureCoordinatesAndStripeTexture) {
    start();
    EXPECT_EQ(store->texture_projection, projection_xy);
    EXPECT_EQ(store->height_source, height_from_random);
    EXPECT_EQ(store->texture_choice, texture_stripes);

    // The height map is smoothed noise, the numbers drawn from the fixed seed after the
    // editor's control points.
    auto noise = make_scene_store();
    noise->fixed_random_seed = test_seed;
    // Has to run before build_height_map, because both draw from the same generator; swapped, the
    // noise would start elsewhere in the sequence.
    init_control_points(*noise);
    build_height_map(*noise);
    EXPECT_TRUE(std::equal(store->height_map, store->height_map + map_pixels, noise->height_map));
    // Equal generator states at the end show that start-up drew nothing beyond the points and the
    // noise.
    EXPECT_EQ(store->random_seed, noise->random_seed);

    auto stripes = make_scene_store();
    make_stripe_texture(*stripes);
    EXPECT_TRUE(std::equal(store->texture, store->texture + map_pixels, stripes->texture));

    // The first planar projection of the normalised mesh: (4, 0, 0) became (1, -0.5, -0.75).
    EXPECT_EQ(store->tex_coords[1].u, 512);
    // Both values fit 256 + 256 * c: x = 1 gives 512 and y = -0.5 gives 128.
    EXPECT_EQ(store->tex_coords[1].v, 128);
}

TEST_F(StartUp, TakesThePanelsGeometryFromTheSeededPoints) {
    start();
    // Three curves of 16 points. The loop compares points 15, 31 and 47 with control points 3, 7
    // and 11.
    EXPECT_EQ(store->curve_point_count, 48u);
    // Curve n ends on control point 4n + 3 exactly.
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(store->curve_points[16 * n + 15].x, store->control_points[4 * n + 3].x) << "curve " << n;
        EXPECT_EQ(store->curve_points[16 * n + 15].y, store->control_points[4 * n + 3].y) << "curve " << n;
    }
    EXPECT_EQ(store->axis_start.x, 15.0f);
    EXPECT_EQ(store->axis_end.y, 30.0f);
}

TEST_F(StartUp, AFileThatCannotBeReadEndsWithTheMessage) {
    for (const auto& path : {folder.path() / "missing.3ds", folder.path()}) {
        HeadlessPlatform headless;
        // GoogleTest allows one stderr capture at a time, so each round ends its own by fetching
        // the text.
        testing::internal::CaptureStderr();
        EXPECT_EQ(start_up(*store, headless, path.string(), calling_thread()), StartUpOutcome::read_failed);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Not an 3d object file or read error."),
                  std::string::npos);
        EXPECT_EQ(store->vertex_count, 0);
    }
}

TEST_F(StartUp, WithoutAPathOrADialogSaysHowToNameTheModel) {
    HeadlessPlatform headless;
    testing::internal::CaptureStderr();
    EXPECT_EQ(start_up(*store, headless, std::nullopt, calling_thread()), StartUpOutcome::unavailable);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("no file dialog"), std::string::npos) << said;
    EXPECT_NE(said.find("quoravel MODEL"), std::string::npos) << said;
}

TEST_F(StartUp, AModelPathLeavesTheCurrentFolderAsItIs) {
    // F8 exports into the current folder, so a start-up that moved it would send the exports
    // elsewhere.
    const auto before = std::filesystem::current_path();
    start();
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST_F(StartUp, PlacesTheControlPointsFromTheSeedBeforeAskingForTheModel) {
    // Drawn before the dialog, so they are placed even when no model is ever chosen.
    HeadlessPlatform without_dialog;
    store->fixed_random_seed = test_seed;
    testing::internal::CaptureStderr();
    ASSERT_EQ(start_up(*store, without_dialog, std::nullopt, calling_thread()), StartUpOutcome::unavailable);
    testing::internal::GetCapturedStderr();
    // These hold for test_seed only; another seed, generator or order of draws gives other points.
    const PanelPoint expected[12] = {{231, 356}, {122, 243}, {258, 260}, {110, 92},
                                     {339, 320}, {317, 18},  {30, 132},  {94, 90},
                                     {289, 264}, {61, 36},   {33, 32},   {381, 325}};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(store->control_points[i].x, expected[i].x) << "point " << i;
        EXPECT_EQ(store->control_points[i].y, expected[i].y) << "point " << i;
    }
}
