/*
 * Maps a render mode to the primitive and colouring the peer draws it with; PeerScene turns the
 * pair into GL state, index buffer and draw call. Several modes share one pair, so the peer does
 * the same work for them.
 */
#include "app/bench/peer/peer_work.h"

PeerWork peer_work(RenderMode mode) {
    using enum RenderMode;
    using enum PeerPrimitive;
    using enum PeerColouring;
    switch (mode) {
        case nodes: return {points, fixed_colour};
        case flat_shading:
        case flat_shading_float_depth: return {triangles, face_colours};
        case gouraud_shading: return {triangles, vertex_colours};
        // Bump mapping reads its spot map at the rotated normal too.
        case environment_mapping:
        case bump_mapping: return {triangles, normal_map};
        case texture_mapping:
        case gouraud_texture_mapping:
        case double_texture_mapping:
        case bump_texture_mapping: return {triangles, texture};
        case gouraud_line: return {lines, vertex_colours};
        case environment_mapped_line: return {lines, normal_map};
        case textured_line: return {lines, texture};
        case simple_line: return {lines, fixed_colour};
    }
    // Reached only by a value that none of the cases names.
    return {triangles, fixed_colour};
}
