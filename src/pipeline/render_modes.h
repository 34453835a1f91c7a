// The fourteen render modes: each one's name, the value its depth buffer is cleared to and
// the routine that hands one face to its rasterizer.
#pragma once

#include <string_view>

#include "scene/scene_types.h"
#include "scene/settings.h"

struct SceneStore;

using FaceRoutine = void (*)(SceneStore& store, const Face& face);

// Integer 24.8 depth in every mode but one, which keeps single-precision floats in the cells.
enum class DepthClear { fixed_point, single_float };

inline constexpr int render_mode_name_length = 36;

struct RenderModeEntry {
    RenderMode mode;
    std::string_view name;  // exactly 36 characters, padded with spaces
    DepthClear depth_clear;
    FaceRoutine draw_face;
};

const RenderModeEntry& render_mode_entry(RenderMode mode);

// The 36-character text written at the top of the window.
inline std::string_view render_mode_name(RenderMode mode) { return render_mode_entry(mode).name; }
