// The ids of the 3DS chunks the reader looks for and the writer writes, nesting in this order.
#pragma once

#include <cstdint>

constexpr std::uint16_t main_chunk = 0x4D4D;
constexpr std::uint16_t editor_chunk = 0x3D3D;
constexpr std::uint16_t object_chunk = 0x4000;
constexpr std::uint16_t mesh_chunk = 0x4100;
constexpr std::uint16_t vertex_list_chunk = 0x4110;
constexpr std::uint16_t face_list_chunk = 0x4120;
