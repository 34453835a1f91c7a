// Numeric conventions of every integer rasterizer.
//
// - 24.8 fixed point: a signed 32-bit value holding a quantity times 256. Its integer part is
//   taken by an arithmetic shift right by 8, which is the floor for negative values as well.
//   Vertex values enter the format by a shift left by 8.
// - Divisions that form slopes and steps are C++ integer divisions: they truncate toward zero.
//   Conversions from floating point round to nearest, halves to even, unless a routine says
//   that it truncates.
// - Coverage: rows y0 to y2 - 1 of a triangle are visited (top row in, bottom row out); a span
//   covers x_l to x_r - 1 (the right end is exclusive).
// - Depth: smaller is nearer. A pixel passes only when its depth is strictly less than the
//   stored one (signed 32-bit compare, or float compare in the float-depth mode); equal fails.
// - The y axis points down: row 0 is the top row of the view.
// - Out-of-range arithmetic on 32-bit values wraps (it is done on unsigned values and cast
//   back), never overflows as signed.
#pragma once

#include <cstdint>

inline constexpr std::int32_t fixed_shift = 8;
inline constexpr std::int32_t fixed_one = 1 << fixed_shift;

// Depth clear values: 1,280,000.0 in 24.8 for the integer modes, 6000.1 (bits 0x45BB80CD) for
// the float-depth mode. Both lie beyond any depth a 16-bit vertex depth can yield.
inline constexpr std::int32_t depth_clear_fixed = 0x13880000;
inline constexpr float depth_clear_float = 6000.1f;

constexpr std::int32_t to_fixed(std::int32_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) << fixed_shift);
}

// Floor of a 24.8 value.
constexpr std::int32_t fixed_floor(std::int32_t value) { return value >> fixed_shift; }

constexpr std::int32_t wrap_add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t wrap_sub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr std::int32_t wrap_mul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// The difference b - a of two whole values in 24.8, formed in 32 bits with wrap-around.
constexpr std::int32_t fixed_difference(std::int32_t a, std::int32_t b) {
    return wrap_mul(wrap_sub(b, a), fixed_one);
}

// The difference b - a of two whole values, in 24.8, divided by n >= 1 with truncation toward
// zero: the slope of an edge over n rows, the colour step of a span over n pixels, or the
// step of a line attribute over n pixels. The difference is formed in 32 bits, so values
// 65,535 apart still give their true ratio.
constexpr std::int32_t fixed_ratio(std::int32_t a, std::int32_t b, std::int32_t n) {
    return fixed_difference(a, b) / n;
}

// A 24.8 value moved n steps on, with 32-bit wrap-around like the vector lanes.
constexpr std::int32_t fixed_advance(std::int32_t value, std::int32_t step, std::int32_t n) {
    return wrap_add(value, wrap_mul(step, n));
}
