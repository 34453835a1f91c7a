// Built for AVX2 and sharing inline functions and templates with the SSE2 files, as
// bump_texture_triangle_avx2.cpp is, and kept to its entry the same way: its pixel rule in an
// unnamed namespace, the entry flattened, its object's symbols checked by a test. The rule is
// bump mapping's own, compiled with the AVX2 encoding (three operands, no register copies):
// reading the slope words and light cells by AVX2 gathers instead made these triangles slower.
#include "raster/modes/bump_triangle_avx2.h"

namespace {

struct BumpMappingForAvx2 : BumpMapping {};

}  // namespace

[[gnu::flatten]] void draw_bump_triangle_avx2(const TwoMapCorner& c0, const TwoMapCorner& c1,
                                              const TwoMapCorner& c2,
                                              const std::uint32_t* height_slopes,
                                              const std::uint32_t* light_map,
                                              std::uint32_t* color_buffer,
                                              std::int32_t* depth_buffer, RowBand band) {
    draw_triangle(BumpMappingForAvx2{height_slopes, light_map}, {c0.p, two_map_values(c0)},
                  {c1.p, two_map_values(c1)}, {c2.p, two_map_values(c2)}, color_buffer,
                  depth_buffer, band);
}
