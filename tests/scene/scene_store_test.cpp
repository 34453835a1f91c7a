/*
 * Checks the store that make_scene_store hands out and the constants that go with it: initial
 * settings, zeroed arrays, room for the largest mesh and the placement of the two view buffers.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "scene/scene_store.h"

TEST(SceneStore, StartsWithTheInitialSettings) {
    auto store = make_scene_store();
    EXPECT_EQ(store->render_mode, RenderMode::environment_mapping);
    EXPECT_EQ(store->object_source, ObjectSource::model_file);
    EXPECT_EQ(store->trail_effect, trail_off);
    EXPECT_EQ(store->view_scale, 300.0f);
    EXPECT_EQ(store->frame_counter, 0u);
    EXPECT_EQ(store->vertex_count, 0);
    EXPECT_EQ(store->face_count, 0);
    EXPECT_EQ(store->axis_points[0].x, 15);
    EXPECT_EQ(store->axis_points[1].y, 30);
    EXPECT_FALSE(store->fixed_random_seed.has_value());
}

TEST(SceneStore, ImagesAndMeshArraysStartZeroFilled) {
    auto store = make_scene_store();
    // In rows of 900 cells a step of 997 goes one row down and 97 columns right, so the sample
    // spreads over the columns.
    for (int i = 0; i < view_pixels; i += 997) {
        EXPECT_EQ(store->color_buffer[i], 0u);
        EXPECT_EQ(store->depth_buffer[i], 0);
    }
    EXPECT_EQ(store->height_map[map_pixels - 1], 0);
    EXPECT_EQ(store->model_vertices[vector_capacity - 1].z, 0.0f);
}

TEST(SceneStore, CapacitiesHoldTheLargestMesh) {
    EXPECT_EQ(vector_capacity, 83'333u);
    EXPECT_EQ(face_capacity, 166'666u);
    EXPECT_EQ(tex_coord_capacity, 250'000u);
    EXPECT_GE(vector_capacity, max_mesh_count);
    EXPECT_GE(face_capacity, max_mesh_count);
}

TEST(SceneStore, ColourBufferIsAlignedAndDepthBufferAvoidsPageAliasing) {
    auto store = make_scene_store();
    auto color = reinterpret_cast<std::uintptr_t>(store->color_buffer);
    auto depth = reinterpret_cast<std::uintptr_t>(store->depth_buffer);
    EXPECT_EQ(color % 16, 0u);
    // Half a page apart, so equal offsets in the two buffers differ in their low 12 address bits;
    // x86 processors can take a match there for a store and load that overlap.
    EXPECT_EQ((depth - color) % 4096, 2048u);
}

TEST(SceneStore, RotationStepIsPiOver128InSinglePrecision) {
    // One unit in the last place below 0x3CC90FDB, the single nearest to pi / 128, so a step
    // rounded to nearest fails here.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(rotation_step), 0x3CC90FDAu);
}
