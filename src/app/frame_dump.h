// Writing the colour buffer as raw pixels for tools that compare frames.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// "frame-0007.bgra": the iteration, at least four digits, zero-padded.
std::string frame_dump_name(std::uint64_t iteration);
std::string window_dump_name(std::uint64_t iteration);

// 900 x 600 pixels, top row first, each as four little-endian bytes (blue, green, red, top).
// False when the file cannot be written completely.
bool write_bgra_frame(const std::filesystem::path& path, const std::uint32_t* color_buffer);
