// Frames kept as PNG files with all four bytes of every pixel: blue, green and red as the
// colour, the top byte as alpha. The top byte tells triangles (0xFF) from lines (0), so a
// reference that dropped it would miss half of what it guards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct FramePngRead {
    std::vector<std::uint32_t> pixels;  // empty when not read
    bool missing = false;
    std::string error;  // when not read: why
};

// width x height pixels, top row first. Empty on success, else what failed.
std::string write_frame_png(const std::filesystem::path& path, const std::uint32_t* pixels,
                            int width, int height);

// A frame of exactly width x height pixels; any other size is an error.
FramePngRead read_frame_png(const std::filesystem::path& path, int width, int height);

// For looking at a mismatch: pixels that agree are shown dimmed, pixels that differ in any of
// their four bytes are magenta.
std::vector<std::uint32_t> difference_image(const std::vector<std::uint32_t>& expected,
                                            const std::vector<std::uint32_t>& actual);

// The difference image as an opaque colour PNG, made to be looked at rather than read back: its
// top bytes are all 0, which as alpha would hide every pixel. Empty on success, else what failed.
std::string write_difference_png(const std::filesystem::path& path,
                                 const std::vector<std::uint32_t>& expected,
                                 const std::vector<std::uint32_t>& actual, int width, int height);
