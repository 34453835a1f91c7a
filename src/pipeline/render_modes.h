// The fourteen render modes: each one's name and the routine that hands one face to its
// rasterizer.
#pragma once

#include <cstdint>

#include "app/scene_types.h"

struct SceneStore;

using FaceRoutine = void (*)(SceneStore& store, const Face& face);

struct RenderModeEntry {
    int name_index;  // into render_mode_names
    FaceRoutine draw_face;
};

// The float-depth mode clears the depth buffer to a float instead of a 24.8 value.
inline constexpr std::uint8_t float_depth_render_mode = 10;

// The entry of a render mode 0 to 13.
const RenderModeEntry& render_mode_entry(std::uint8_t mode);
