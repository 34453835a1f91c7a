// The logo texture: the built-in logo's edges drawn with the plain line drawer.
#include <algorithm>

#include "model/builtin_objects.h"
#include "raster/modes/draw_line.h"
#include "scene/rounding.h"
#include "scene/scene_store.h"
#include "shading/normals.h"
#include "shading/textures.h"

namespace {

constexpr std::uint32_t logo_background = 0x00FFFFFFu;
// The normalised logo spans -1 to 1 along x, so it stands about 200 texels wide.
constexpr double logo_texels_per_unit = 100.0;
constexpr double logo_centre = map_size / 2;

struct Texel {
    std::int32_t u;
    std::int32_t v;
};

// To nearest with halves to even, then the low nine bits, so that no end point can leave the
// texture whatever the vertex.
std::int32_t logo_texel_coordinate(float coordinate) {
    return round_to_int32(logo_texels_per_unit * coordinate + logo_centre) & (map_size - 1);
}

// The view from the front: z is dropped.
Texel logo_texel(const Vector3& vertex) {
    return {logo_texel_coordinate(vertex.x), logo_texel_coordinate(vertex.y)};
}

void draw_logo_edge(SceneStore& store, Texel from, Texel to) {
    draw_line({store.texture, map_size}, from.u, from.v, to.u, to.v);
}

}  // namespace

void make_logo_texture(SceneStore& store) {
    Vector3* const logo = store.scratch_vertices;
    for (std::size_t i = 0; i < logo_vertex_count; ++i) {
        const LogoVertex& v = logo_vertices[i];
        logo[i] = {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
    }
    normalise_mesh(logo, logo_vertex_count);

    std::fill_n(store.texture, map_pixels, logo_background);
    for (const Face& face : logo_faces) {
        const Texel a = logo_texel(logo[face.a]);
        const Texel b = logo_texel(logo[face.b]);
        const Texel c = logo_texel(logo[face.c]);
        draw_logo_edge(store, a, b);
        draw_logo_edge(store, a, c);
        draw_logo_edge(store, b, c);
    }
}
