// The trefoil knot tube of the sample model.
//
// The committed sample file is compared byte for byte with a fresh build, so the shape uses
// only +, -, *, / and sqrt, which IEEE arithmetic gives identically everywhere; a library
// sine or cosine may differ in its last bit between C libraries.
#include "model/export_sample.h"

#include <array>
#include <cmath>

#include "scene/scene_store.h"

namespace {

constexpr std::uint32_t winds_around_axis = 2;   // p of the (p, q) torus knot
constexpr std::uint32_t winds_through_hole = 3;  // q
constexpr double tube_radius = 0.45;
constexpr double two_pi = 6.283185307179586;

static_assert(sample_rings % sample_ring_vertices == 0, "ring angles come from the same table");
static_assert(2 * sample_rings * sample_ring_vertices <= max_mesh_count, "faces fit 16-bit counts");

struct Point {
    double x, y, z;
};

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point operator*(double s, Point a) { return {s * a.x, s * a.y, s * a.z}; }
Point cross(Point a, Point b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Point normalised(Point a) { return (1.0 / std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z)) * a; }

struct UnitCircle {
    std::array<double, sample_rings> cos;
    std::array<double, sample_rings> sin;
};

// cos and sin of 2 pi j / sample_rings: the step by its Taylor series, the table by repeated
// rotation through that step.
UnitCircle make_unit_circle() {
    const double t = two_pi / sample_rings;
    const double t2 = t * t;
    const double step_cos = 1 - t2 / 2 * (1 - t2 / 12 * (1 - t2 / 30 * (1 - t2 / 56)));
    const double step_sin = t * (1 - t2 / 6 * (1 - t2 / 20 * (1 - t2 / 42)));
    UnitCircle circle;
    circle.cos[0] = 1;
    circle.sin[0] = 0;
    for (std::uint32_t j = 1; j < sample_rings; ++j) {
        circle.cos[j] = circle.cos[j - 1] * step_cos - circle.sin[j - 1] * step_sin;
        circle.sin[j] = circle.sin[j - 1] * step_cos + circle.cos[j - 1] * step_sin;
    }
    return circle;
}

std::uint32_t vertex_index(std::uint32_t ring, std::uint32_t around) {
    return (ring % sample_rings) * sample_ring_vertices + around % sample_ring_vertices;
}

}  // namespace

void build_sample_torus_knot(SceneStore& store) {
    const UnitCircle circle = make_unit_circle();
    const double p = winds_around_axis;
    const double q = winds_through_hole;

    for (std::uint32_t ring = 0; ring < sample_rings; ++ring) {
        const std::uint32_t jp = ring * winds_around_axis % sample_rings;
        const std::uint32_t jq = ring * winds_through_hole % sample_rings;
        // The knot winds p times around the z axis and q times through the hole of a torus
        // of radii 2 and 1; centre is its point, tangent its derivative.
        const double r = 2 + circle.cos[jq];
        const double dr = -q * circle.sin[jq];
        const Point centre = {r * circle.cos[jp], r * circle.sin[jp], -circle.sin[jq]};
        const Point tangent =
            normalised({dr * circle.cos[jp] - p * r * circle.sin[jp],
                        dr * circle.sin[jp] + p * r * circle.cos[jp], -q * circle.cos[jq]});
        // The tangent's x-y part never vanishes (its length is at least p), so crossing it
        // with the z axis always gives a ring direction.
        const Point side = normalised(cross(tangent, {0, 0, 1}));
        const Point up = cross(side, tangent);
        for (std::uint32_t around = 0; around < sample_ring_vertices; ++around) {
            const std::uint32_t j = around * (sample_rings / sample_ring_vertices);
            const Point v = centre + tube_radius * (circle.cos[j] * side + circle.sin[j] * up);
            store.model_vertices[vertex_index(ring, around)] = {
                static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
        }
    }

    std::uint32_t f = 0;
    for (std::uint32_t ring = 0; ring < sample_rings; ++ring) {
        for (std::uint32_t around = 0; around < sample_ring_vertices; ++around) {
            const auto corner = [&](std::uint32_t dr, std::uint32_t da) {
                return static_cast<std::uint16_t>(vertex_index(ring + dr, around + da));
            };
            // Going along the tube, then around it, turns outward; these corner orders turn
            // the other way, as the built-in objects do.
            store.faces[f++] = {corner(0, 0), corner(1, 1), corner(1, 0)};
            store.faces[f++] = {corner(0, 0), corner(0, 1), corner(1, 1)};
        }
    }
    store.vertex_count = static_cast<std::uint16_t>(sample_rings * sample_ring_vertices);
    store.face_count = static_cast<std::uint16_t>(f);
}
