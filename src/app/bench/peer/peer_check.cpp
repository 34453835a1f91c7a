#include "app/bench/peer/peer_check.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/bench/peer/peer_scene.h"
#include "pipeline/frame_rotation.h"
#include "pipeline/projection.h"
#include "scene/scene_store.h"

namespace {

constexpr std::uint32_t most_sampled = 4096;

struct SampledVertex {
    std::uint32_t index;
    ScreenPoint screen;
    std::int16_t depth;
    bool inside;  // inside our view with a pixel to spare
};

// Our vertices at the frame, spread over the mesh, wherever our projection puts them: a vertex
// outside our view is in the sample too, since the peer must leave it out as well.
std::vector<SampledVertex> our_sample(const SceneStore& store) {
    const FrameRotation rotation = frame_rotation(store.frame_counter, store.object_source);
    const std::uint32_t step = store.vertex_count / most_sampled + 1;
    std::vector<SampledVertex> sample;
    for (std::uint32_t v = 0; v < store.vertex_count; v += step) {
        const Vector3 p = rotate_vector(store.model_vertices[v], rotation);
        const ScreenPoint screen = project_screen(p, store.view_scale);
        const bool inside = screen.x >= 1 && screen.x < view_width - 1 && screen.y >= 1 && screen.y < view_height - 1;
        sample.push_back({v, screen, project_depth(p, store.view_scale), inside});
    }
    return sample;
}

struct PeerPoint {
    bool drawn = false;
    int column = 0;
    int row = 0;  // counted from the top
    double depth = 0;
};

// The peer's window position of every sampled vertex, each drawn as one point behind a
// pass-through marker so that a point the peer clipped away is seen as missing.
std::vector<PeerPoint> peer_points(PeerScene& scene, const std::vector<SampledVertex>& sample,
                                   const PeerMatrices& matrices) {
    std::vector<GLfloat> feedback(sample.size() * 6 + 16);
    scene.bind_positions();
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(matrices.projection.data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(matrices.modelview.data());
    glFeedbackBuffer(static_cast<GLsizei>(feedback.size()), GL_3D, feedback.data());
    glRenderMode(GL_FEEDBACK);
    for (std::size_t i = 0; i < sample.size(); ++i) {
        glPassThrough(static_cast<GLfloat>(i));
        glDrawArrays(GL_POINTS, static_cast<GLint>(sample[i].index), 1);
    }
    const GLint values = glRenderMode(GL_RENDER);

    std::vector<PeerPoint> points(sample.size());
    std::size_t current = sample.size();
    for (GLint at = 0; at + 1 < values;) {
        const auto token = static_cast<GLenum>(feedback[at]);
        if (token == GL_PASS_THROUGH_TOKEN) {
            current = static_cast<std::size_t>(feedback[at + 1]);
            at += 2;
        } else if (token == GL_POINT_TOKEN && at + 3 < values) {
            if (current < points.size()) {
                points[current] = {true, static_cast<int>(std::floor(feedback[at + 1])),
                                   view_height - 1 - static_cast<int>(std::floor(feedback[at + 2])),
                                   our_depth_of_peer_window_depth(feedback[at + 3])};
            }
            at += 4;
        } else {
            break;
        }
    }
    return points;
}

std::string position_text(int x, int y, double depth) {
    char text[64];
    std::snprintf(text, sizeof text, "(%d, %d) depth %.2f", x, y, depth);
    return text;
}

}  // namespace

// The first vertex of the mesh with a coordinate that is not a finite number: its projection
// lies nowhere in either view, so it would drop out of the sample unseen while both programs
// draw whatever their arithmetic makes of it.
std::optional<std::uint32_t> first_non_finite(const SceneStore& store) {
    for (std::uint32_t v = 0; v < store.vertex_count; ++v) {
        const Vector3& p = store.model_vertices[v];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return v;
    }
    return std::nullopt;
}

ProjectionCheck check_peer_projection(PeerScene& scene, const SceneStore& store, const PeerMatrices& matrices) {
    if (const auto vertex = first_non_finite(store)) {
        ProjectionCheck refused;
        refused.failure = "vertex " + std::to_string(*vertex) +
                          " is not a finite position, so the peer's frame cannot be compared with ours";
        return refused;
    }
    const std::vector<SampledVertex> sample = our_sample(store);
    const std::vector<PeerPoint> points = peer_points(scene, sample, matrices);
    ProjectionCheck check;
    check.checked = static_cast<std::uint32_t>(sample.size());
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const SampledVertex& ours = sample[i];
        const PeerPoint& peer = points[i];
        const std::string where = "frame " + std::to_string(store.frame_counter) + ", vertex " +
                                  std::to_string(ours.index) + ": ours " +
                                  position_text(ours.screen.x, ours.screen.y, ours.depth);
        if (!ours.inside) {
            // Outside our view the peer must draw nothing either, or at most a pixel from ours
            // where the view's border lies between the two roundings.
            if (!peer.drawn) {
                ++check.outside;
            } else if ((std::abs(peer.column - ours.screen.x) > 1 || std::abs(peer.row - ours.screen.y) > 1) &&
                       check.failure.empty()) {
                check.failure = where + " outside our view, the peer's " +
                                position_text(peer.column, peer.row, peer.depth) + " inside its view";
            }
            continue;
        }
        if (!peer.drawn) {
            if (check.failure.empty()) check.failure = where + ", the peer's is outside its view";
            continue;
        }
        const int dx = std::abs(peer.column - ours.screen.x);
        const int dy = std::abs(peer.row - ours.screen.y);
        const double dz = std::abs(peer.depth - ours.depth);
        if (dx == 0 && dy == 0 && dz <= 0.5) {
            ++check.exact;
        } else if ((dx > 1 || dy > 1 || dz > 1.5) && check.failure.empty()) {
            check.failure = where + ", the peer's " + position_text(peer.column, peer.row, peer.depth);
        }
    }
    const std::uint64_t agreeing = std::uint64_t{check.exact} + check.outside;
    const bool nearly_all_exact = agreeing * 100 >= std::uint64_t{check.checked} * 99;
    check.passed = check.failure.empty() && nearly_all_exact && check.exact > 0;
    if (check.failure.empty() && check.exact == 0) {
        // Without a vertex in the view there is nothing that could show a wrong matrix.
        check.failure = "frame " + std::to_string(store.frame_counter) + ": no vertex inside the view to compare";
    } else if (check.failure.empty() && !nearly_all_exact) {
        check.failure = "frame " + std::to_string(store.frame_counter) + ": only " + std::to_string(check.exact) +
                        " of " + std::to_string(check.checked) + " sampled vertices on our pixels and " +
                        std::to_string(check.outside) + " outside both views";
    }
    return check;
}
