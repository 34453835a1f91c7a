// Render mode 2: triangles with colour interpolated channel by channel.
#pragma once

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "raster/scan/triangle_walk.h"
#include "scene/scene_types.h"

// A corner of a Gouraud triangle or line: screen position, 16-bit depth, light colour.
struct GouraudCorner {
    ScreenPoint p;
    std::int16_t z;
    std::uint16_t red;    // 0 to 255
    std::uint16_t green;  // 0 to 255
    std::uint16_t blue;   // 0 to 255
};

// Depth, blue, green and red. Each pixel takes the integer parts of its channels, saturated to
// 0 to 255 like the vector packs, with top byte 0xFF.
struct GouraudShading {
    using X = Fixed;
    using Attributes = AttributeSet<Fixed, GouraudChannel, GouraudChannel, GouraudChannel>;
    using SpanLoop = FourPixelGroups;
    static constexpr bool tail_in_lanes = true;

    static std::uint32_t channel_byte(std::int32_t channel) {
        return static_cast<std::uint32_t>(std::clamp(fixed_floor(channel), 0, 255));
    }
    std::uint32_t pixel(const Attributes::Pixel& v) const {
        const auto& [z, blue, green, red] = v;
        return 0xFF000000u | channel_byte(red) << 16 | channel_byte(green) << 8 |
               channel_byte(blue);
    }
    __m128i pixels(const Attributes::Lanes& lanes) const {
        const auto& [z, blue, green, red] = lanes;
        return pack_pixels(integer_parts(blue), integer_parts(green), integer_parts(red));
    }
};

void draw_gouraud_triangle(const GouraudCorner& c0, const GouraudCorner& c1,
                           const GouraudCorner& c2,
                           std::uint32_t* color_buffer,
                           std::int32_t* depth_buffer, RowBand band = whole_view);
