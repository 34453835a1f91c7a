// Render modes 11 and 12: depth-tested lines whose pixels are texels of a 512 x 512 map.
#pragma once

#include <cstdint>

#include "raster/modes/mapped_triangle.h"
#include "raster/scan/depth_line_stepping.h"
#include "raster/scan/fixed_point.h"
#include "raster/scan/row_band.h"
#include "raster/scan/simd_helpers.h"
#include "raster/scan/texel_index.h"

// The colour rule of mapped lines: depth, u and v run together in 24.8 and a pixel that passes
// the depth test is the texel at (floor(u), floor(v)), all 32 bits; a pixel that fails reads
// no texel. The SSE2 shader is the one that draws; the plain shader follows the per-pixel
// rule value by value and checks it.
class MappedLineVectorShader {
public:
    explicit MappedLineVectorShader(const std::uint32_t* map) : map_(map) {}

    void begin(const MappedCorner& s, const MappedCorner& e, std::int32_t n) {
        running_ = four_lanes(to_fixed(s.z), to_fixed(s.map.u), to_fixed(s.map.v), 0);
        step_ = four_lanes(fixed_ratio(s.z, e.z, n), fixed_ratio(s.map.u, e.map.u, n),
                           fixed_ratio(s.map.v, e.map.v, n), 0);
    }
    std::int32_t depth() const { return first_lane(running_); }
    std::uint32_t pixel() const { return map_[line_texel_index(running_)]; }
    void advance() { running_ = add_lanes(running_, step_); }

private:
    const std::uint32_t* map_;
    __m128i running_ = four_lanes(0, 0, 0, 0);  // depth, u, v, unused
    __m128i step_ = four_lanes(0, 0, 0, 0);
};

class MappedLinePlainShader {
public:
    explicit MappedLinePlainShader(const std::uint32_t* map) : map_(map) {}

    void begin(const MappedCorner& s, const MappedCorner& e, std::int32_t n) {
        z_ = to_fixed(s.z);
        u_ = to_fixed(s.map.u);
        v_ = to_fixed(s.map.v);
        dz_ = fixed_ratio(s.z, e.z, n);
        du_ = fixed_ratio(s.map.u, e.map.u, n);
        dv_ = fixed_ratio(s.map.v, e.map.v, n);
    }
    std::int32_t depth() const { return z_; }
    std::uint32_t pixel() const { return map_[texel_index(u_, v_)]; }
    void advance() {
        z_ = wrap_add(z_, dz_);
        u_ = wrap_add(u_, du_);
        v_ = wrap_add(v_, dv_);
    }

private:
    const std::uint32_t* map_;
    std::int32_t z_ = 0, u_ = 0, v_ = 0;
    std::int32_t dz_ = 0, du_ = 0, dv_ = 0;
};

// Draws nothing unless both ends lie inside the 900 x 600 view. Either end may come first.
// Every drawn pixel is the texel at its map position, its top byte included.
void draw_mapped_line(const MappedCorner& a, const MappedCorner& b, const std::uint32_t* map,
                      std::uint32_t* color_buffer,
                      std::int32_t* depth_buffer, RowBand band = whole_view);
