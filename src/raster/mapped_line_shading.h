// The colour rule of mapped lines: depth, u and v run together in 24.8 and a pixel that passes
// the depth test is the texel at (floor(u), floor(v)), all 32 bits; a pixel that fails reads
// no texel. The SSE2 shader is the one that draws; the plain shader follows the per-pixel
// rule value by value and checks it.
#pragma once

#include <cstdint>

#include "raster/depth_line_stepping.h"
#include "raster/fixed_point.h"
#include "raster/mapped_corner.h"
#include "raster/simd_helpers.h"
#include "raster/texel_index.h"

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
