#include "app/frame_dump.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "scene/scene_store.h"

namespace {

std::string numbered_name(const char* prefix, std::uint64_t iteration, const char* extension) {
    char name[64];
    std::snprintf(name, sizeof name, "%s-%04llu.%s", prefix, static_cast<unsigned long long>(iteration), extension);
    return name;
}

}  // namespace

std::string frame_dump_name(std::uint64_t iteration) { return numbered_name("frame", iteration, "bgra"); }

std::string window_dump_name(std::uint64_t iteration) { return numbered_name("window", iteration, "png"); }

bool write_bgra_frame(const std::filesystem::path& path, const std::uint32_t* color_buffer) {
    // Spelled out byte by byte, so the file is little-endian whatever the machine.
    std::vector<char> bytes(static_cast<std::size_t>(view_pixels) * 4);
    for (int i = 0; i < view_pixels; ++i) {
        for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<char>(color_buffer[i] >> (8 * b));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return static_cast<bool>(file);
}
