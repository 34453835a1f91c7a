// Render mode 9: depth-tested lines with interpolated colour.
#pragma once

#include <cstdint>

#include "raster/modes/gouraud_triangle.h"
#include "raster/scan/depth_line_stepping.h"
#include "raster/scan/fixed_point.h"
#include "raster/scan/row_band.h"
#include "raster/scan/simd_helpers.h"

// The colour rule of shaded lines: depth, blue, green and red run together in 24.8 and the
// pixel takes their integer parts with a top byte of 0. The SSE2 shader is the one that draws;
// the plain shader follows the per-pixel rule lane by lane and checks it.
class GouraudLineVectorShader {
public:
    void begin(const GouraudCorner& s, const GouraudCorner& e, std::int32_t n) {
        running_ = four_lanes(to_fixed(s.z), to_fixed(s.blue), to_fixed(s.green),
                              to_fixed(s.red));
        step_ = four_lanes(fixed_ratio(s.z, e.z, n), fixed_ratio(s.blue, e.blue, n),
                           fixed_ratio(s.green, e.green, n), fixed_ratio(s.red, e.red, n));
    }
    std::int32_t depth() const { return first_lane(running_); }
    std::uint32_t pixel() const { return pack_line_pixel(running_); }
    void advance() { running_ = add_lanes(running_, step_); }

private:
    __m128i running_ = four_lanes(0, 0, 0, 0);
    __m128i step_ = four_lanes(0, 0, 0, 0);
};

class GouraudLinePlainShader {
public:
    void begin(const GouraudCorner& s, const GouraudCorner& e, std::int32_t n) {
        z_ = to_fixed(s.z);
        blue_ = to_fixed(s.blue);
        green_ = to_fixed(s.green);
        red_ = to_fixed(s.red);
        dz_ = fixed_ratio(s.z, e.z, n);
        dblue_ = fixed_ratio(s.blue, e.blue, n);
        dgreen_ = fixed_ratio(s.green, e.green, n);
        dred_ = fixed_ratio(s.red, e.red, n);
    }
    std::int32_t depth() const { return z_; }
    std::uint32_t pixel() const {
        return static_cast<std::uint32_t>(fixed_floor(blue_)) |
               static_cast<std::uint32_t>(fixed_floor(green_)) << 8 |
               static_cast<std::uint32_t>(fixed_floor(red_)) << 16;
    }
    void advance() {
        z_ = wrap_add(z_, dz_);
        blue_ = wrap_add(blue_, dblue_);
        green_ = wrap_add(green_, dgreen_);
        red_ = wrap_add(red_, dred_);
    }

private:
    std::int32_t z_ = 0, blue_ = 0, green_ = 0, red_ = 0;
    std::int32_t dz_ = 0, dblue_ = 0, dgreen_ = 0, dred_ = 0;
};

// Draws nothing unless both ends lie inside the 900 x 600 view. Either end may come first.
void draw_gouraud_line(const GouraudCorner& a, const GouraudCorner& b,
                       std::uint32_t* color_buffer,
                       std::int32_t* depth_buffer, RowBand band = whole_view);
