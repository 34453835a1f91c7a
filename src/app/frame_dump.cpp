/*
 * Builds the dump file names and turns 32-bit pixels into bytes in a fixed order before they go to
 * the file writer.
 */
#include "app/frame_dump.h"

#include <cstdio>

#include "platform/files/write_file.h"

namespace {

// The number is padded but never cut: 7 gives 0007 and 12345 stays 12345, so the names sort by
// iteration only up to 9999.
std::string numbered_name(const char* prefix, std::uint64_t iteration, const char* extension) {
    char name[64];
    std::snprintf(name, sizeof name, "%s-%04llu.%s", prefix, static_cast<unsigned long long>(iteration), extension);
    return name;
}

}  // namespace

std::string frame_dump_name(std::uint64_t iteration) { return numbered_name("frame", iteration, "bgra"); }

std::string window_dump_name(std::uint64_t iteration) { return numbered_name("window", iteration, "png"); }

std::string panel_dump_name(std::uint64_t iteration) { return numbered_name("panel", iteration, "bgra"); }

std::vector<std::uint8_t> bgra_bytes(const std::uint32_t* pixels, int pixel_count) {
    // Spelled out byte by byte, so the file is little-endian whatever the machine.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(pixel_count) * 4);
    for (int i = 0; i < pixel_count; ++i) {
        // The lowest byte goes first: 0xFF102030 becomes the bytes 30 20 10 FF.
        for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<std::uint8_t>(pixels[i] >> (8 * b));
    }
    return bytes;
}

int write_bgra_pixels(const std::filesystem::path& path, const std::uint32_t* pixels, int pixel_count) {
    return write_file(path, bgra_bytes(pixels, pixel_count));
}
