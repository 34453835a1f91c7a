// Built for AVX2 and sharing inline functions and templates with the SSE2 files, as
// bump_texture_triangle_avx2.cpp is, and kept to its entry the same way: pixel rules in an
// unnamed namespace, the entry flattened, its object's symbols checked by a test.
#include "raster/modes/double_texture_triangle_avx2.h"

#include "raster/modes/byte_products_avx2.h"

namespace {

struct WideDoubleTextureMapping : DoubleTextureMapping {
    [[gnu::always_inline]] __m128i pixels(const Attributes::Lanes& lanes) const {
        return pixels_with<WideByteProducts>(lanes);
    }
};

}  // namespace

[[gnu::flatten]] void draw_double_texture_triangle_avx2(
    const TwoMapCorner& c0, const TwoMapCorner& c1, const TwoMapCorner& c2,
    const std::uint32_t* texture, const std::uint32_t* light_map, std::uint32_t* color_buffer,
    std::int32_t* depth_buffer, RowBand band) {
    draw_triangle(WideDoubleTextureMapping{texture, light_map}, {c0.p, two_map_values(c0)},
                  {c1.p, two_map_values(c1)}, {c2.p, two_map_values(c2)}, color_buffer,
                  depth_buffer, band);
}
