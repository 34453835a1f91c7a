/*
 * Draws a bump-mapped triangle by handing draw_triangle the BumpMapping rule, or passes it to the
 * AVX2 form where that is built and the processor can run it.
 */
#include "raster/modes/bump_triangle.h"

#if QUORAVEL_AVX2_SCAN
#include "raster/modes/bump_triangle_avx2.h"
#include "raster/scan/depth_scan_avx2.h"
#endif

void draw_bump_triangle_sse2(const TwoMapCorner& c0, const TwoMapCorner& c1,
                             const TwoMapCorner& c2, const std::uint32_t* height_slopes,
                             const std::uint32_t* light_map, std::uint32_t* color_buffer,
                             std::int32_t* depth_buffer, RowBand band) {
    // Both maps have one pointer type, so swapping them would still compile; the slopes come
    // first. Each corner's values keep the order z, tu, tv, nu, nv, which the rule unpacks by
    // position.
    draw_triangle(BumpMapping{height_slopes, light_map}, {c0.p, two_map_values(c0)},
                  {c1.p, two_map_values(c1)}, {c2.p, two_map_values(c2)}, color_buffer,
                  depth_buffer, band);
}

void draw_bump_triangle(const TwoMapCorner& c0, const TwoMapCorner& c1, const TwoMapCorner& c2,
                        const std::uint32_t* height_slopes, const std::uint32_t* light_map,
                        std::uint32_t* color_buffer, std::int32_t* depth_buffer, RowBand band) {
#if QUORAVEL_AVX2_SCAN
    if (processor_has_avx2) {
        draw_bump_triangle_avx2(c0, c1, c2, height_slopes, light_map, color_buffer, depth_buffer,
                                band);
        return;
    }
#endif
    // With QUORAVEL_AVX2_SCAN off, this call is the whole body.
    draw_bump_triangle_sse2(c0, c1, c2, height_slopes, light_map, color_buffer, depth_buffer,
                            band);
}
