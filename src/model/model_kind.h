// Which reader a loaded model file goes to.
#pragma once

#include <cstdint>
#include <span>

inline constexpr std::uint8_t model_kind_3ds = 0;
inline constexpr std::uint8_t model_kind_asc = 1;

// 3DS when the first two bytes, read as a little-endian word, are 0x4D4D ("MM"); every other
// file, one shorter than two bytes included, is handed to the ASC reader.
std::uint8_t model_kind(std::span<const std::uint8_t> bytes);
