// Sizes of the images every subsystem draws into or reads from.
#pragma once

#include <cstdint>

inline constexpr int view_width = 900;
inline constexpr int view_height = 600;
inline constexpr int view_pixels = view_width * view_height;  // 540,000
inline constexpr int panel_size = 400;
inline constexpr int panel_pixels = panel_size * panel_size;  // 160,000

// The 512 x 512 maps (texture, light map, spot map, height map): a texel index is
// row x 512 + column, and a flat index wraps with the mask 262,143.
inline constexpr int map_size = 512;
inline constexpr int map_pixels = map_size * map_size;           // 262,144
inline constexpr std::uint32_t map_index_mask = map_pixels - 1;  // 262,143
