// Built for AVX2, this file shares inline functions and templates with the SSE2 files. Every
// copy of them it emits out of line would have the name of the SSE2 file's copy, and the linker
// keeps one of the two for both, perhaps this one for a processor without AVX2. So its own pixel
// rules live in an unnamed namespace (whatever is instantiated with them is this file's alone),
// the entry is flattened (everything it calls is inlined into it), and a test
// (tests/raster/CMakeLists.txt) checks that the object defines no other global or weak symbol.
//
// The maps are read lane by lane as in the SSE2 form: AVX2 gathers of the four cells
// (_mm_i32gather_epi32, the light cells masked) made these triangles 0 to 4 % slower than the
// lane-by-lane reads compiled for AVX2, and modes 4 and 7 no faster.
#include "raster/modes/bump_texture_triangle_avx2.h"

#include "raster/modes/byte_products_avx2.h"

namespace {

struct WideBumpTextureMapping : BumpTextureMapping {
    [[gnu::always_inline]] __m128i pixels(const Attributes::Lanes& lanes) const {
        const auto& [z, hu, hv, nu, nv, tu, tv] = lanes;
        return pixels_at<WideByteProducts>(hu, hv, nu, nv, tu, tv);
    }
};

struct WideSharedCoordinateBumpTextureMapping : SharedCoordinateBumpTextureMapping {
    [[gnu::always_inline]] __m128i pixels(const Attributes::Lanes& lanes) const {
        const auto& [z, tu, tv, nu, nv] = lanes;
        return pixels_at<WideByteProducts>(tu, tv, nu, nv);
    }
};

}  // namespace

[[gnu::flatten]] void draw_bump_texture_triangle_avx2(
    const BumpTextureCorner& c0, const BumpTextureCorner& c1, const BumpTextureCorner& c2,
    const std::uint32_t* height_slopes, const std::uint32_t* light_map,
    const std::uint32_t* texture, std::uint32_t* color_buffer, std::int32_t* depth_buffer,
    RowBand band) {
    draw_bump_texture_triangle_by<WideBumpTextureMapping, WideSharedCoordinateBumpTextureMapping>(
        c0, c1, c2, height_slopes, light_map, texture, color_buffer, depth_buffer, band);
}
