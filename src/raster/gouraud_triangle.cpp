// Render mode 2: the shared walk with the depth and three colour channels as attributes.
#include "raster/gouraud_triangle.h"

#include "raster/gouraud_span.h"
#include "raster/triangle_walk.h"

namespace {

// draw_gouraud_triangle passes its corners unchanged to walk_triangle, and this mode tells the
// walk how to start, slope and step an edge in x, depth and three channels, all 24.8. For each
// row, span converts both edges with hand_over and calls draw_gouraud_span.
struct GouraudMode {
    using Corner = GouraudCorner;
    struct Edge {
        // The brace lists in at_corner and slope fill these by position; as all five share one
        // type, a reordering would swap values without an error.
        std::int32_t x;
        std::int32_t z;
        std::int32_t red;
        std::int32_t green;
        std::int32_t blue;
    };

    static Edge at_corner(const Corner& c) {
        return {to_fixed(c.p.x), to_fixed(c.z), to_fixed(c.red), to_fixed(c.green),
                to_fixed(c.blue)};
    }
    static Edge slope(const Corner& a, const Corner& b, std::int32_t dy) {
        // Red falling from 255 to 0 over dy = 10 gives -6528, or -25.5 a row.
        return {fixed_ratio(a.p.x, b.p.x, dy), fixed_ratio(a.z, b.z, dy),
                fixed_ratio(a.red, b.red, dy), fixed_ratio(a.green, b.green, dy),
                fixed_ratio(a.blue, b.blue, dy)};
    }
    static void advance(Edge& edge, const Edge& slope) {
        edge.x = wrap_add(edge.x, slope.x);
        edge.z = wrap_add(edge.z, slope.z);
        edge.red = wrap_add(edge.red, slope.red);
        edge.green = wrap_add(edge.green, slope.green);
        edge.blue = wrap_add(edge.blue, slope.blue);
    }
    // The row gets the integer parts of the edge channels; their fractions are dropped here.
    static GouraudSpanEnd hand_over(const Edge& edge) {
        // The edge itself keeps its fractions, so the loss doesn't build up: red 255 stepping by
        // -25.5 hands over 255, 229, 204. Depth goes across in full 24.8.
        return {edge.z, fixed_floor(edge.red), fixed_floor(edge.green), fixed_floor(edge.blue)};
    }
    void span(std::int16_t y, std::int16_t xa, const Edge& a, std::int16_t xb,
              const Edge& b) const {
        draw_gouraud_span(y, xa, hand_over(a), xb, hand_over(b), color_buffer, depth_buffer);
    }

    std::uint32_t* color_buffer;
    std::int32_t* depth_buffer;
};

}  // namespace

void draw_gouraud_triangle(const GouraudCorner& c0, const GouraudCorner& c1,
                           const GouraudCorner& c2,
                           std::uint32_t* color_buffer, std::int32_t* depth_buffer) {
    walk_triangle(GouraudMode{color_buffer, depth_buffer}, c0, c1, c2);
}
