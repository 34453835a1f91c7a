#include "app/bench/peer/peer_matrices.h"

#include "pipeline/frame_rotation.h"
#include "scene/scene_store.h"
#include "scene/view_constants.h"

namespace {

// Element (row, column) of a column-major matrix.
constexpr int at(int row, int column) { return column * 4 + row; }

GlMatrix identity() {
    GlMatrix m{};
    for (int i = 0; i < 4; ++i) m[at(i, i)] = 1.0f;
    return m;
}

constexpr double map_scale = 255.0 / map_size;

}  // namespace

PeerMatrices peer_matrices(std::uint32_t frame_counter, ObjectSource object_source, float view_scale) {
    const FrameRotation r = frame_rotation(frame_counter, object_source);
    // rotate_vector: y1 = y cb + z sb, z1 = z cb - y sb, x2 = x ca - z1 sa, z2 = x sa + z1 ca.
    GlMatrix modelview = identity();
    modelview[at(0, 0)] = r.cos_a;
    modelview[at(0, 1)] = r.sin_a * r.sin_b;
    modelview[at(0, 2)] = -r.sin_a * r.cos_b;
    modelview[at(1, 0)] = 0.0f;
    modelview[at(1, 1)] = r.cos_b;
    modelview[at(1, 2)] = r.sin_b;
    modelview[at(2, 0)] = r.sin_a;
    modelview[at(2, 1)] = -r.cos_a * r.sin_b;
    modelview[at(2, 2)] = r.cos_a * r.cos_b;

    // Window x = (ndc + 1) x 450 should be x s + 450 + 0.5, the middle of our pixel sx; window
    // y = (ndc + 1) x 300 should be 600 - (y s + 300) - 0.5, GL counting rows from the bottom.
    const double s = view_scale;
    GlMatrix projection = identity();
    projection[at(0, 0)] = static_cast<float>(s / (view_width / 2.0));
    projection[at(0, 3)] = static_cast<float>((screen_center_x + 0.5) / (view_width / 2.0) - 1.0);
    projection[at(1, 1)] = static_cast<float>(-s / (view_height / 2.0));
    projection[at(1, 3)] = static_cast<float>((view_height - screen_center_y - 0.5) / (view_height / 2.0) - 1.0);
    projection[at(2, 2)] = static_cast<float>(s / 32768.0);
    projection[at(2, 3)] = static_cast<float>(depth_offset / 32768.0);
    return {modelview, projection};
}

GlMatrix normal_map_texture_matrix(const GlMatrix& modelview) {
    GlMatrix m{};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            m[at(row, column)] = static_cast<float>(map_scale * modelview[at(row, column)]);
        }
        m[at(row, 3)] = static_cast<float>(map_scale);
    }
    m[at(3, 3)] = 1.0f;
    return m;
}

GlMatrix texel_texture_matrix() {
    GlMatrix m = identity();
    m[at(0, 0)] = 1.0f / map_size;
    m[at(1, 1)] = 1.0f / map_size;
    return m;
}
