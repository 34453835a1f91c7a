/*
 * Picks at run time between two forms of one triangle routine. Both end in
 * draw_bump_texture_triangle_by and differ in the pair of pixel rules they hand it, so the choice
 * between five and seven interpolated values is made there.
 */
#include "raster/modes/bump_texture_triangle.h"

#if QUORAVEL_AVX2_SCAN
#include "raster/modes/bump_texture_triangle_avx2.h"
#include "raster/scan/depth_scan_avx2.h"
#endif

void draw_bump_texture_triangle_sse2(const BumpTextureCorner& c0, const BumpTextureCorner& c1,
                                     const BumpTextureCorner& c2,
                                     const std::uint32_t* height_slopes,
                                     const std::uint32_t* light_map, const std::uint32_t* texture,
                                     std::uint32_t* color_buffer, std::int32_t* depth_buffer,
                                     RowBand band) {
    // The seven-value rule goes first, the shared one second. One corner with height u 10 and
    // texture u 11 is enough to send the whole triangle to the first.
    draw_bump_texture_triangle_by<BumpTextureMapping, SharedCoordinateBumpTextureMapping>(
        c0, c1, c2, height_slopes, light_map, texture, color_buffer, depth_buffer, band);
}

void draw_bump_texture_triangle(const BumpTextureCorner& c0, const BumpTextureCorner& c1,
                                const BumpTextureCorner& c2, const std::uint32_t* height_slopes,
                                const std::uint32_t* light_map, const std::uint32_t* texture,
                                std::uint32_t* color_buffer,
                                std::int32_t* depth_buffer, RowBand band) {
#if QUORAVEL_AVX2_SCAN
    // Tested at run time, since a build holding the AVX2 form may run on a processor that would
    // fault on its instructions.
    if (processor_has_avx2) {
        draw_bump_texture_triangle_avx2(c0, c1, c2, height_slopes, light_map, texture,
                                        color_buffer, depth_buffer, band);
        return;
    }
#endif
    draw_bump_texture_triangle_sse2(c0, c1, c2, height_slopes, light_map, texture, color_buffer,
                                    depth_buffer, band);
}
