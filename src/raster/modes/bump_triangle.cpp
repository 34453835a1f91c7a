#include "raster/modes/bump_triangle.h"

void draw_bump_triangle(const TwoMapCorner& c0, const TwoMapCorner& c1, const TwoMapCorner& c2,
                        const std::uint32_t* height_slopes, const std::uint32_t* light_map,
                        std::uint32_t* color_buffer, std::int32_t* depth_buffer, RowBand band) {
    draw_triangle(BumpMapping{height_slopes, light_map}, {c0.p, two_map_values(c0)},
                  {c1.p, two_map_values(c1)}, {c2.p, two_map_values(c2)}, color_buffer,
                  depth_buffer, band);
}
