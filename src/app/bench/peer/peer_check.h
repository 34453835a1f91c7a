// The check that the peer draws our frame: before any timing, the peer's own projection of our
// vertices (read back through GL's feedback mode) must land on the pixels and depths that our
// projection gives them.
#pragma once

#include <cstdint>
#include <string>

#include "app/bench/peer/peer_matrices.h"

class PeerScene;
struct SceneStore;

struct ProjectionCheck {
    bool passed = false;
    std::uint32_t checked = 0;  // sampled vertices, inside our view or not
    std::uint32_t exact = 0;    // of them, on our very pixel and depth
    std::uint32_t outside = 0;  // of them, outside our view and not drawn by the peer either
    std::string failure;        // when not passed: the first vertex that missed, and how
};

// The frames whose views the check compares: turned far enough that a rotation given in the
// wrong order, sense or axis moves most vertices.
inline constexpr std::uint32_t checked_frames[] = {37, 101, 203};

// Our rotation and projection of the store's vertices at the store's frame_counter (a sample of
// at most a few thousand, spread over the mesh, whether our view shows them or not) against
// the peer's under the matrices. Passes when every sampled vertex inside our view lands within
// one pixel and one depth step of ours, every one outside it is left out by the peer too (or
// lands within a pixel of ours, at the border), and at least 99% of them agree exactly (on our
// very pixel and depth, or outside both views): a vertex that lies almost on a pixel border may
// round the other way in GL's single-precision arithmetic. A view without any vertex in it
// fails, and so does a mesh with a vertex that is not finite.
ProjectionCheck check_peer_projection(PeerScene& scene, const SceneStore& store, const PeerMatrices& matrices);
