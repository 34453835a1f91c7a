// Render mode 1: the shared walk with the depth as the only attribute.
#include "raster/flat_triangle.h"

#include "raster/flat_span.h"
#include "raster/triangle_walk.h"

namespace {

// draw_flat_triangle pairs each screen point with its depth and hands the three corners to
// walk_triangle along with a FlatMode. The mode supplies the edge arithmetic in 24.8 and passes
// each row to draw_flat_span. It borrows the caller's buffers for the one call.
struct FlatCorner {
    ScreenPoint p;
    std::int16_t z;
};

struct FlatMode {
    using Corner = FlatCorner;
    struct Edge {
        std::int32_t x;
        std::int32_t z;
    };

    static Edge at_corner(const Corner& c) { return {to_fixed(c.p.x), to_fixed(c.z)}; }
    static Edge slope(const Corner& a, const Corner& b, std::int32_t dy) {
        // Per-row change from a to b: x going from 10 to 20 over dy = 4 gives 640, or 2.5 pixels a
        // row.
        return {fixed_ratio(a.p.x, b.p.x, dy), fixed_ratio(a.z, b.z, dy)};
    }
    static void advance(Edge& edge, const Edge& slope) {
        edge.x = wrap_add(edge.x, slope.x);
        edge.z = wrap_add(edge.z, slope.z);
    }
    void span(std::int16_t y, std::int16_t xa, const Edge& a, std::int16_t xb,
              const Edge& b) const {
        // The columns come as whole pixels in xa and xb, so the edges contribute only their depths
        // here.
        draw_flat_span(y, xa, xb, a.z, b.z, color, color_buffer, depth_buffer);
    }

    std::uint32_t color;
    std::uint32_t* color_buffer;
    std::int32_t* depth_buffer;
};

}  // namespace

void draw_flat_triangle(ScreenPoint p0, ScreenPoint p1, ScreenPoint p2,
                        std::int16_t z0, std::int16_t z1, std::int16_t z2,
                        std::uint32_t color,
                        std::uint32_t* color_buffer, std::int32_t* depth_buffer) {
    walk_triangle(FlatMode{color, color_buffer, depth_buffer}, FlatCorner{p0, z0},
                  FlatCorner{p1, z1}, FlatCorner{p2, z2});
}
