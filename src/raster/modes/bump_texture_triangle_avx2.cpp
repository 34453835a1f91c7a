// Built for AVX2, this file shares inline functions and templates with the SSE2 files. Every
// copy of them it emits out of line would have the name of the SSE2 file's copy, and the linker
// keeps one of the two for both, perhaps this one for a processor without AVX2. So its own pixel
// rules live in an unnamed namespace (whatever is instantiated with them is this file's alone),
// the entry is flattened (everything it calls is inlined into it), and a test
// (tests/raster/CMakeLists.txt) checks that the object defines no other global or weak symbol.
#include "raster/modes/bump_texture_triangle_avx2.h"

#include "raster/modes/map_gathers_avx2.h"

namespace {

struct GatheredBumpTextureMapping : BumpTextureMapping {
    [[gnu::always_inline]] __m128i pixels(const Attributes::Lanes& lanes) const {
        const auto& [z, hu, hv, nu, nv, tu, tv] = lanes;
        return multiplied_bytes(
            gathered_bumped_lights(height_slopes, light_map, texel_indices(hu, hv), nu, nv),
            gathered_cells(texture, texel_indices(tu, tv)));
    }
};

struct GatheredSharedCoordinateBumpTextureMapping : SharedCoordinateBumpTextureMapping {
    [[gnu::always_inline]] __m128i pixels(const Attributes::Lanes& lanes) const {
        const auto& [z, tu, tv, nu, nv] = lanes;
        const __m128i cells = texel_indices(tu, tv);
        return multiplied_bytes(gathered_bumped_lights(height_slopes, light_map, cells, nu, nv),
                              gathered_cells(texture, cells));
    }
};

}  // namespace

[[gnu::flatten]] void draw_bump_texture_triangle_avx2(
    const BumpTextureCorner& c0, const BumpTextureCorner& c1, const BumpTextureCorner& c2,
    const std::uint32_t* height_slopes, const std::uint32_t* light_map,
    const std::uint32_t* texture, std::uint32_t* color_buffer, std::int32_t* depth_buffer,
    RowBand band) {
    draw_bump_texture_triangle_by<GatheredBumpTextureMapping,
                                  GatheredSharedCoordinateBumpTextureMapping>(
        c0, c1, c2, height_slopes, light_map, texture, color_buffer, depth_buffer, band);
}
