// The render modes, render_mode_count of them: each one's name, the value its depth buffer is
// cleared to, the per-vertex values its corners read, the rows a face can write and the routine
// that hands one face to its rasterizer. The table holds one entry per mode value in order,
// checked as it compiles, so render_mode_count is its length wherever a text names the number
// of modes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "raster/scan/row_band.h"
#include "scene/scene_types.h"
#include "scene/settings.h"

struct SceneStore;

// Draws face f of the store into the rows of band only.
using FaceRoutine = void (*)(SceneStore& store, std::uint32_t f, RowBand band);

// The values a mode's faces read besides the corners' screen points, formed once per frame
// before the faces are drawn (a set of these bits): per vertex, and the flat modes' one per face.
enum VertexValue : std::uint8_t {
    vertex_depth = 1,              // screen_depths
    vertex_float_depth = 2,        // float_depths
    vertex_normal_coordinate = 4,  // normal_coords
    vertex_light = 8,              // vertex_lights, from normal_coords formed with them
    face_light = 16,               // face_colours, after every vertex
};

// Integer 24.8 depth in every mode but one, which keeps single-precision floats in the cells.
enum class DepthClear { fixed_point, single_float };

// The rows a face can write, from its corners' top row down: to the bottom corner's row for
// the nodes and the lines, to the row above it for the triangles, whose walk leaves the
// bottom row out (a triangle on one row writes nothing).
enum class FaceRows { to_bottom_row, above_bottom_row };

inline constexpr int render_mode_name_length = 36;

struct RenderModeEntry {
    RenderMode mode;
    std::string_view name;  // exactly 36 characters, padded with spaces
    DepthClear depth_clear;
    std::uint8_t vertex_values;
    FaceRows face_rows;
    FaceRoutine draw_face;
};

const RenderModeEntry& render_mode_entry(RenderMode mode);

// The 36-character text written at the top of the window.
inline std::string_view render_mode_name(RenderMode mode) { return render_mode_entry(mode).name; }

// The name without the padding it carries for the text strip, for lists, tables and labels.
inline std::string trimmed_mode_name(RenderMode mode) {
    const std::string_view name = render_mode_name(mode);
    return std::string(name.substr(0, name.find_last_not_of(' ') + 1));
}
