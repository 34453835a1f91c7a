// One row of a solid-colour triangle with single-precision depth: the four-pixel SSE2 loop and
// its one-pixel twin.
#include "raster/float_depth_span.h"

#include "raster/solid_span.h"

namespace {

// The step and the clipped left depth are formed in double and rounded once to single.
struct FloatDepthSpanRule {
    using End = float;
    using Steps = float;
    static Steps steps(End left, End right, std::int32_t w) {
        return static_cast<float>((static_cast<double>(right) - left) / w);
    }
    static End clip(End left, Steps dz, std::int32_t n) {
        return static_cast<float>(left + static_cast<double>(dz) * n);
    }
};

// Pixel 4g + k has lane k after g groups: lane k starts at z + k x dz (product, then sum, each
// rounded to single) and gains 4 dz per group. So depths repeat the four-lane rounding even
// one pixel at a time.
void fill_float_depth_pixels(std::uint32_t* colors, float* depths, std::int32_t count, float z,
                             float dz, std::uint32_t pixel) {
    float lanes[4];
    for (int k = 0; k < 4; ++k) lanes[k] = z + static_cast<float>(k) * dz;
    const float stride = dz * 4.0f;
    for (std::int32_t i = 0; i < count; ++i) {
        float& lane = lanes[i % 4];
        if (lane < depths[i]) {
            colors[i] = pixel;
            depths[i] = lane;
        }
        lane += stride;
    }
}

}  // namespace

void draw_float_depth_span(std::int16_t y, std::int16_t xa, std::int16_t xb, float za, float zb,
                           std::uint32_t color, std::uint32_t* color_buffer, float* depth_buffer) {
    fill_solid_span<FloatDepthSpanRule, fill_solid_groups<float>>(y, xa, xb, za, zb, color,
                                                                  color_buffer, depth_buffer);
}

void draw_float_depth_span_plain(std::int16_t y, std::int16_t xa, std::int16_t xb, float za,
                                 float zb, std::uint32_t color, std::uint32_t* color_buffer,
                                 float* depth_buffer) {
    fill_solid_span<FloatDepthSpanRule, fill_float_depth_pixels>(y, xa, xb, za, zb, color,
                                                                 color_buffer, depth_buffer);
}
