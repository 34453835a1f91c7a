// Writing the colour buffer and the editor panel as raw pixels for tools that compare them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// "frame-0007.bgra": the iteration, at least four digits, zero-padded.
std::string frame_dump_name(std::uint64_t iteration);
std::string window_dump_name(std::uint64_t iteration);
std::string panel_dump_name(std::uint64_t iteration);

// The pixels as the dump files hold them: each as four little-endian bytes (blue, green, red,
// top).
std::vector<std::uint8_t> bgra_bytes(const std::uint32_t* pixels, int pixel_count);

// The pixels of an image (the 900 x 600 frame, the 400 x 400 panel), top row first, each as
// four little-endian bytes (blue, green, red, top). 0, or the errno of the step that kept the
// file from being written completely.
int write_bgra_pixels(const std::filesystem::path& path, const std::uint32_t* pixels, int pixel_count);
