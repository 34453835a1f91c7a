#include "shading/tex_coords.h"

#include <cmath>
#include <numbers>

#include "scene/rounding.h"
#include "scene/scene_store.h"

namespace {

// A coordinate of -1 to 1 runs across the whole texture, 0 to 512.
constexpr double texels_per_unit = map_size / 2;
constexpr double texture_centre = map_size / 2;
constexpr double pi = std::numbers::pi;

std::int16_t planar(float coordinate) {
    return round_to_int16(static_cast<double>(coordinate) * texels_per_unit + texture_centre);
}

TexCoord spherical(const Vector3& p) {
    const double x = p.x;
    const double y = p.y;
    const double z = p.z;
    // Once around the y axis, from -pi to pi: +z gives 256 and +x 320; on the -z side the
    // sign of x, even of a zero x, decides between 384 and 128.
    const double around = std::atan2(x, z);
    // Against the distance from the centre, y included, the angle stays within pi / 4, so v
    // keeps to 192 to 320.
    const double above = std::atan2(y, std::sqrt(x * x + y * y + z * z));
    return {round_to_int16(texels_per_unit * around / (2.0 * pi) + texture_centre),
            round_to_int16(texels_per_unit * above / pi + texture_centre)};
}

TexCoord project(const Vector3& p, std::uint8_t projection) {
    switch (projection) {
        case projection_xy:
            return {planar(p.x), planar(p.y)};
        case projection_yz:
            return {planar(p.y), planar(p.z)};
        case projection_zy:
            return {planar(p.z), planar(p.y)};
        default:  // projection_spherical, the last of the four
            return spherical(p);
    }
}

}  // namespace

void compute_tex_coords(SceneStore& store) {
    for (std::uint32_t i = 0; i < store.vertex_count; ++i) {
        store.tex_coords[i] = project(store.model_vertices[i], store.texture_projection);
    }
}
