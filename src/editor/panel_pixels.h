// The values the editor panel is painted with. The top byte of every panel pixel is the pick
// id of what was drawn there, so the mouse handler finds a point by reading one pixel.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t background_pick_id = 255;
inline constexpr std::uint8_t first_axis_pick_id = 253;
inline constexpr std::uint8_t second_axis_pick_id = 254;
inline constexpr int control_point_count = 12;

inline constexpr std::uint32_t background_pixel = 0xFF1F1F1F;  // dark grey, nothing to pick
// Lines and curve samples carry pick id 0, so pressing on one picks control point 0.
inline constexpr std::uint32_t curve_pixel = 0x00FFFFFF;

// Red for control points, cyan for the two axis points, the id in the top byte.
constexpr std::uint32_t marker_pixel(std::uint8_t pick_id) {
    const std::uint32_t colour = pick_id < first_axis_pick_id ? 0x00FF0000u : 0x0000FFFFu;
    return (std::uint32_t{pick_id} << 24) + colour;
}

constexpr std::uint8_t pick_id_of(std::uint32_t pixel) { return static_cast<std::uint8_t>(pixel >> 24); }
