// The named settings of the store, each with the byte value the program stores for it.
#pragma once

#include <cstdint>

enum class RenderMode : std::uint8_t {
    nodes = 0,
    flat_shading = 1,
    gouraud_shading = 2,
    environment_mapping = 3,
    bump_mapping = 4,
    texture_mapping = 5,
    gouraud_texture_mapping = 6,
    double_texture_mapping = 7,
    bump_texture_mapping = 8,
    gouraud_line = 9,
    flat_shading_float_depth = 10,
    environment_mapped_line = 11,
    textured_line = 12,
    simple_line = 13,
};
inline constexpr int render_mode_count = 14;
// The mode a run starts in.
inline constexpr RenderMode initial_render_mode = RenderMode::environment_mapping;

// SPACE: on to the next mode, 13 wrapping to 0.
constexpr RenderMode next_render_mode(RenderMode mode) {
    return static_cast<RenderMode>((static_cast<int>(mode) + 1) % render_mode_count);
}

// Which mesh is shown; F2 steps through them in this order.
enum class ObjectSource : std::uint8_t {
    model_file = 0,
    logo = 1,
    tetrahedron = 2,
    lathe = 3,  // the lathe and the tube are made from the editor's curves and show its panel
    tube = 4,
};

// Which reader the loaded model file goes to.
enum class ModelKind : std::uint8_t {
    three_ds = 0,
    asc = 1,
    assimp = 2,  // another format, read through assimp where the build has it
};

// The trail effect is a byte that F1 complements: 0 clears every frame, 255 fades the last one.
inline constexpr std::uint8_t trail_off = 0;
inline constexpr std::uint8_t trail_on = 255;

// F7 picks the texture: red and white stripes, or the logo's wireframe in green on white.
inline constexpr std::uint8_t texture_stripes = 0;
inline constexpr std::uint8_t texture_logo = 1;
inline constexpr int texture_choice_count = 2;

// F6 picks what the bump heights are smoothed from: random noise, or the texture's grey.
inline constexpr std::uint8_t height_from_random = 0;
inline constexpr std::uint8_t height_from_texture_grey = 1;
inline constexpr int height_source_count = 2;

// F5 steps through the texture projections: three planar ones, named by the axes that give
// u and v, and one around the y axis.
inline constexpr std::uint8_t projection_xy = 0;
inline constexpr std::uint8_t projection_yz = 1;
inline constexpr std::uint8_t projection_zy = 2;
inline constexpr std::uint8_t projection_spherical = 3;
inline constexpr int texture_projection_count = 4;
