// The scene store: every buffer, mesh array, editor array and setting of the program,
// allocated once at start-up and never resized. Routines take it by reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "scene/scene_types.h"
#include "scene/settings.h"
#include "scene/view_constants.h"

// Every mesh array is a block of 1,000,000 bytes; the 16-bit counts use at most 65,535 elements.
inline constexpr std::size_t mesh_array_bytes = 1'000'000;
inline constexpr std::size_t vector_capacity = mesh_array_bytes / sizeof(Vector3);      // 83,333
inline constexpr std::size_t face_capacity = mesh_array_bytes / sizeof(Face);           // 166,666
inline constexpr std::size_t tex_coord_capacity = mesh_array_bytes / sizeof(TexCoord);  // 250,000
inline constexpr std::uint32_t max_mesh_count = 65'535;

inline constexpr std::int16_t screen_center_x = 450;
inline constexpr std::int16_t screen_center_y = 300;
inline constexpr std::int16_t depth_offset = 1000;
inline constexpr float rotation_step = 0.024543691f;  // pi/128 in single precision, bits 0x3CC90FDA
inline constexpr float zoom_in_factor = 1.2f;
inline constexpr float zoom_out_factor = 0.8f;

// The three lights stored with the program, before normalisation.
inline constexpr LightRecord stored_lights[3] = {
    {{0.0f, 0.0f, -1.0f}, {1, 1, 1, 0}, {1, 1, 1, 0}, {255, 255, 5, 0}, 5},
    {{-0.5f, -0.5f, -1.0f}, {1, 255, 1, 0}, {1, 1, 1, 0}, {255, 255, 255, 0}, 5},
    {{0.5f, 0.5f, -1.0f}, {13, 1, 1, 0}, {70, 30, 70, 0}, {25, 255, 255, 0}, 5},
};

struct alignas(64) SceneStore {
    SceneStore() = default;
    SceneStore(const SceneStore&) = delete;
    SceneStore& operator=(const SceneStore&) = delete;
    // In 2 MiB pages where the system grants them: the store's 18 MiB are zero-filled at
    // start-up, which in 4 KiB pages costs some 4,000 page faults (12 to 15 ms, about what a
    // cube's whole headless run may take), and the frame's buffers need fewer TLB entries.
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* block, std::align_val_t alignment);

    // Images. Pixels are blue in bits 0-7, green 8-15, red 16-23, and a top byte that is never
    // shown. Rows are stored top row first without gaps. color_buffer starts on a 64-byte
    // boundary and its rows are 3,600 bytes, so the fade can walk it in aligned 16-byte groups.
    alignas(64) std::uint32_t color_buffer[view_pixels] = {};
    // A depth-tested span loads depth cells right after storing colour cells of the same
    // index. Two separate allocations put the buffers 0x210000 bytes apart, a multiple of
    // 4,096, and every such load then falsely waits on the store before it (4K aliasing: a
    // depth-tested pass over 540,000 pixels takes 2 to 3.8 ms instead of 0.34 ms on some
    // processors, 0.7 to 1.0 ms instead of 0.17 ms on others; see the raster benchmarks).
    // This gap keeps the distance between the two buffers at 2,048 bytes modulo 4,096.
    std::uint8_t depth_buffer_gap[640] = {};
    // 24.8 fixed-point depth in every render mode but 10, single-precision float in mode 10.
    std::int32_t depth_buffer[view_pixels] = {};
    alignas(64) std::uint32_t panel_buffer[panel_pixels] = {};  // top byte: pick id
    alignas(64) std::uint32_t texture[map_pixels] = {};
    alignas(64) std::uint32_t light_map[map_pixels] = {};
    alignas(64) std::uint32_t spot_map[map_pixels] = {};
    alignas(64) std::uint8_t height_map[map_pixels] = {};
    // The slopes of height_map around each cell, built with it for the bump lookups: left minus
    // right neighbour in the low 16 bits, upper minus lower in the high 16 bits.
    alignas(64) std::uint32_t height_slopes[map_pixels] = {};

    // Mesh arrays.
    Vector3 model_vertices[vector_capacity] = {};
    Face faces[face_capacity] = {};
    Vector3 face_normals[vector_capacity] = {};
    Vector3 vertex_normals[vector_capacity] = {};
    Vector3 view_vertices[vector_capacity] = {};
    Vector3 view_normals[vector_capacity] = {};
    // Rewritten every frame from view_vertices and view_normals, one element per vertex, so
    // that a vertex is projected and looked up once however many faces share it. Only the
    // values the current render mode reads are formed.
    ScreenPoint screen_points[vector_capacity] = {};
    std::int16_t screen_depths[vector_capacity] = {};
    float float_depths[vector_capacity] = {};
    std::uint32_t vertex_lights[vector_capacity] = {};  // light_map at the normal map coordinate
    TexCoord normal_coords[vector_capacity] = {};
    // The flat modes' colour of each face, formed in one pass before the faces are drawn: its
    // look-up waits on three normals and the light map, and a pass over all faces overlaps
    // those waits where a face drawn between two look-ups would expose every one.
    std::uint32_t face_colours[face_capacity] = {};
    TexCoord tex_coords[tex_coord_capacity] = {};
    Vector3 scratch_vertices[vector_capacity] = {};  // working copy for the logo texture
    std::uint16_t vertex_count = 0;
    std::uint16_t face_count = 0;

    // Editor arrays.
    PanelPoint control_points[12] = {};
    PanelPoint axis_points[2] = {{15, 15}, {30, 30}};
    Vector3 axis_start = {};
    Vector3 axis_end = {};
    Vector3 curve_points[48] = {};
    std::uint32_t curve_point_count = 0;
    Vector3 solid_vertices[768] = {};
    Face solid_faces[1440] = {};
    // Set by a button press on a point's marker, cleared by the next button release.
    std::uint8_t drag_active = 0;
    std::uint8_t drag_id = 0;  // pick id of the dragged point: 0 to 11, 253 or 254

    // Settings.
    RenderMode render_mode = initial_render_mode;
    std::uint8_t trail_effect = trail_off;  // trail_off or trail_on
    ObjectSource object_source = ObjectSource::model_file;
    std::uint8_t texture_projection = 0;
    std::uint8_t height_source = 0;
    std::uint8_t texture_choice = 0;
    float view_scale = 300.0f;
    std::uint32_t frame_counter = 0;
    ModelKind model_file_kind = ModelKind::three_ds;
    std::uint16_t random_seed = 0;
    LightRecord lights[3] = {stored_lights[0], stored_lights[1], stored_lights[2]};

    // The whole loaded model file, kept for the run so that F2 can parse it again.
    std::vector<std::uint8_t> model_file_data;
    // Its path as given: the assimp reader takes the format from its extension and the files
    // it names (a glTF's buffer) from beside it.
    std::string model_file_path;

    // When set, every reseed of the random generator takes this value instead of the
    // time-stamp counter, so that runs repeat exactly.
    std::optional<std::uint16_t> fixed_random_seed;
};

static_assert((offsetof(SceneStore, depth_buffer) - offsetof(SceneStore, color_buffer)) % 4096 == 2048);
static_assert(offsetof(SceneStore, color_buffer) % 16 == 0);

// Allocates a zero-filled store with the initial settings.
std::unique_ptr<SceneStore> make_scene_store();

