// One row of a solid-colour triangle: the four-pixel SSE2 loop and its one-pixel twin.
#include "raster/flat_span.h"

#include "raster/solid_span.h"

namespace {

// Both draw functions run the same row setup, fill_solid_span, and differ only in the loop they
// plug in as a template argument. This rule gives that setup its depth arithmetic: a step per
// pixel over the width w, and a left depth moved n pixels along. Either loop then starts from the
// same depth and step.
struct FlatSpanRule {
    using End = std::int32_t;    // 24.8 depth
    using Steps = std::int32_t;  // 24.8 depth per pixel
    static Steps steps(End left, End right, std::int32_t w) { return fixed_step(left, right, w); }
    // A left depth of 2560 (10.0) with dz 128 (0.5) and n = 3 becomes 2944 (11.5).
    static End clip(End left, Steps dz, std::int32_t n) { return fixed_advance(left, dz, n); }
};

void fill_flat_pixels(std::uint32_t* colors, std::int32_t* depths, std::int32_t count,
                      std::int32_t z, std::int32_t dz, std::uint32_t pixel) {
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t candidate = fixed_advance(z, dz, i);
        // Strictly less, so a pixel at equal depth keeps what was drawn first; colour and depth
        // change together or not at all.
        if (candidate < depths[i]) {
            colors[i] = pixel;
            depths[i] = candidate;
        }
    }
}

}  // namespace

void draw_flat_span(std::int16_t y, std::int16_t xa, std::int16_t xb, std::int32_t za,
                    std::int32_t zb, std::uint32_t color, std::uint32_t* color_buffer,
                    std::int32_t* depth_buffer) {
    fill_solid_span<FlatSpanRule, fill_solid_groups<std::int32_t>>(y, xa, xb, za, zb, color,
                                                                    color_buffer, depth_buffer);
}

void draw_flat_span_plain(std::int16_t y, std::int16_t xa, std::int16_t xb, std::int32_t za,
                          std::int32_t zb, std::uint32_t color, std::uint32_t* color_buffer,
                          std::int32_t* depth_buffer) {
    fill_solid_span<FlatSpanRule, fill_flat_pixels>(y, xa, xb, za, zb, color, color_buffer,
                                                     depth_buffer);
}
