// Saves an image of 0x00RRGGBB pixels (a client area dump, for instance) as an 8-bit RGB PNG.
#pragma once

#include <cstdint>
#include <string>

struct PngWriteResult {
    bool written;
    std::string error;  // when not written: what failed, naming the file
};

// pixels: width x height pixels, row by row from the top; the top byte is dropped. A file that
// could not be written completely is removed.
[[nodiscard]] PngWriteResult write_png(const std::string& path, const std::uint32_t* pixels,
                                       int width, int height);
