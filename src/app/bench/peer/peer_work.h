// What the peer draws for each of our render modes: the nearest equivalent in fixed-function
// GL of what the mode's faces cost, with the vertex data in buffer objects so that only the
// matrices change per frame.
#pragma once

#include "scene/settings.h"

enum class PeerPrimitive { points, triangles, lines };

enum class PeerColouring {
    fixed_colour,     // one colour for everything
    face_colours,     // one fixed colour per face (flat shading of per-vertex colours)
    vertex_colours,   // per-vertex colours, interpolated
    normal_map,       // a 512 x 512 map indexed by the rotated normal, nearest texel
    texture,          // the 512 x 512 texture at the texture coordinates, nearest texel
};

struct PeerWork {
    PeerPrimitive primitive;
    PeerColouring colouring;
};

PeerWork peer_work(RenderMode mode);
