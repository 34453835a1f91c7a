// The fixed-function matrices under which the peer draws our frame: its modelview is our
// rotation, its projection maps to our screen x, our rows counted from the top and our depth.
#pragma once

#include <array>
#include <cstdint>

#include "scene/settings.h"

// Column-major, as glLoadMatrixf takes it.
using GlMatrix = std::array<float, 16>;

struct PeerMatrices {
    GlMatrix modelview;
    GlMatrix projection;
};

// About x by the tilt, then about y by the spin, from the very singles frame_rotation gives
// our pipeline; then the orthographic scale and shift of our projection. A window position
// (xw, yw) of GL lands in the pixel column floor(xw) and the row 599 - floor(yw) counted from
// the top, which is our (sx, sy); window depth d in 0 to 1 stands for our depth d x 65,536 -
// 32,768, so that every 16-bit depth lies inside the depth range and none is clipped.
PeerMatrices peer_matrices(std::uint32_t frame_counter, ObjectSource object_source, float view_scale);

// The texture matrix that turns an unrotated vertex normal into our normal map coordinate over
// 512: the rotation of the modelview, then x 255 + 255 for s (the column) and t (the row).
GlMatrix normal_map_texture_matrix(const GlMatrix& modelview);

// Texel coordinates to the 0 to 1 range of a 512 x 512 texture.
GlMatrix texel_texture_matrix();

// Our depth d as the window depth the peer's projection gives it.
inline constexpr double peer_window_depth_of(double depth) { return (depth + 32768.0) / 65536.0; }
inline constexpr double our_depth_of_peer_window_depth(double window_depth) {
    return window_depth * 65536.0 - 32768.0;
}
