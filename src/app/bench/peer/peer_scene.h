// A model's mesh, colours, texture and spot map uploaded once into GL buffer objects and
// textures, and the peer's frame drawn from them. Needs a current PeerContext.
#pragma once

#include <GL/gl.h>

#include <cstdint>

#include "app/bench/peer/peer_matrices.h"
#include "app/bench/peer/peer_work.h"

struct SceneStore;

class PeerScene {
public:
    explicit PeerScene(const SceneStore& store);
    ~PeerScene();
    PeerScene(const PeerScene&) = delete;
    PeerScene& operator=(const PeerScene&) = delete;

    // The state of the mode's equivalent work: arrays, texture, shading; depth test less, no
    // culling, 900 x 600.
    void prepare(RenderMode mode);
    // One frame of the prepared work: clear of colour and depth, the matrices, the draw call.
    // The caller finishes it (glFinish) where it wants the work done.
    void draw_frame(const PeerMatrices& matrices);
    // Only the positions, for the check: every other array off.
    void bind_positions();

private:
    GLuint position_buffer_ = 0;
    GLuint normal_buffer_ = 0;
    GLuint colour_buffer_ = 0;
    GLuint tex_coord_buffer_ = 0;
    GLuint face_buffer_ = 0;  // three corners a face: the triangles, and the points of mode 0
    GLuint line_buffer_ = 0;  // corners 0 and 1 of every face
    GLuint textures_[2] = {};  // the texture, the spot map
    std::uint32_t face_count_ = 0;
    PeerWork work_{};
};
