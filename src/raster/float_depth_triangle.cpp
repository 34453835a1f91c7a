// Render mode 10: the shared walk with a single-precision depth as the only attribute.
#include "raster/float_depth_triangle.h"

#include "raster/float_depth_span.h"
#include "raster/triangle_walk.h"

namespace {

// draw_flat_triangle_float_depth bundles points and depths into corners and gives them to
// walk_triangle with a FloatDepthMode. Edges keep x in 24.8 but carry z as a plain float, and each
// row goes to draw_float_depth_span. The depth buffer therefore holds floats and can't be shared
// with the modes that store 24.8 integers.
struct FloatDepthCorner {
    ScreenPoint p;
    float z;
};

struct FloatDepthMode {
    using Corner = FloatDepthCorner;
    struct Edge {
        std::int32_t x;
        float z;
    };

    static Edge at_corner(const Corner& c) { return {to_fixed(c.p.x), c.z}; }
    // The depth slope is divided in double and rounded once to single; x stays 24.8.
    static Edge slope(const Corner& a, const Corner& b, std::int32_t dy) {
        // With z from 0.25 to 0.75 over dy = 4 the slope is 0.125 a row. dy must not be 0, or the
        // depth slope becomes infinite or NaN.
        return {fixed_ratio(a.p.x, b.p.x, dy),
                static_cast<float>((static_cast<double>(b.z) - a.z) / dy)};
    }
    static void advance(Edge& edge, const Edge& slope) {
        edge.x = wrap_add(edge.x, slope.x);
        // Each addition rounds to single, so a row's depth depends on the additions before it;
        // computing it as start plus n slopes could change bits.
        edge.z += slope.z;
    }
    void span(std::int16_t y, std::int16_t xa, const Edge& a, std::int16_t xb,
              const Edge& b) const {
        draw_float_depth_span(y, xa, xb, a.z, b.z, color, color_buffer, depth_buffer);
    }

    std::uint32_t color;
    std::uint32_t* color_buffer;
    float* depth_buffer;
};

}  // namespace

void draw_flat_triangle_float_depth(ScreenPoint p0, ScreenPoint p1, ScreenPoint p2,
                                    float z0, float z1, float z2,
                                    std::uint32_t color,
                                    std::uint32_t* color_buffer, float* depth_buffer) {
    walk_triangle(FloatDepthMode{color, color_buffer, depth_buffer}, FloatDepthCorner{p0, z0},
                  FloatDepthCorner{p1, z1}, FloatDepthCorner{p2, z2});
}
