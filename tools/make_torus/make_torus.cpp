// Writes a torus as a 3DS file: RINGS x SIDES vertices and twice as many triangles, e.g.
// 32 x 16 for 1,024 triangles, 100 x 50 for 10,000, 244 x 122 for 59,536.
//
//   make_torus RINGS SIDES FILE.3ds
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string_view>

#include "model/model_writers.h"
#include "platform/files/export_file.h"
#include "scene/scene_store.h"

namespace {

constexpr double ring_radius = 2.0;
constexpr double tube_radius = 0.7;

// Accepts text only if the whole of it is a decimal number that fits 32 bits, so "32x" fails on
// the end pointer. Below 3, the neighbours on either side would coincide. The value may be written
// even when the result is false.
bool parse_count(std::string_view text, std::uint32_t& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size() && value >= 3;
}

// Checks no bounds itself: the caller must keep rings * sides and twice that within 16 bits and
// the store's arrays.
void build_torus(SceneStore& store, std::uint32_t rings, std::uint32_t sides) {
    const auto index = [&](std::uint32_t ring, std::uint32_t side) {
        // The remainders close the surface without duplicate vertices: at 32 x 16, index(32, 0) is
        // 0 again and index(31, 16) is 496.
        return static_cast<std::uint16_t>((ring % rings) * sides + side % sides);
    };
    for (std::uint32_t ring = 0; ring < rings; ++ring) {
        const double around = 2 * std::numbers::pi * ring / rings;
        for (std::uint32_t side = 0; side < sides; ++side) {
            const double across = 2 * std::numbers::pi * side / sides;
            const double r = ring_radius + tube_radius * std::cos(across);
            store.model_vertices[index(ring, side)] = {static_cast<float>(r * std::cos(around)),
                                                       static_cast<float>(r * std::sin(around)),
                                                       static_cast<float>(tube_radius * std::sin(across))};
        }
    }
    std::uint32_t f = 0;
    for (std::uint32_t ring = 0; ring < rings; ++ring) {
        for (std::uint32_t side = 0; side < sides; ++side) {
            // Wound as the sample model is, each face's normal by the right-hand rule inward.
            store.faces[f++] = {index(ring, side), index(ring + 1, side + 1), index(ring + 1, side)};
            store.faces[f++] = {index(ring, side), index(ring, side + 1), index(ring + 1, side + 1)};
        }
    }
    store.vertex_count = static_cast<std::uint16_t>(rings * sides);
    store.face_count = static_cast<std::uint16_t>(f);
}

}  // namespace

int main(int argc, char** argv) {
    std::uint32_t rings = 0;
    std::uint32_t sides = 0;
    // The argument count is tested first so that argv is read only when all three arguments exist.
    // Widening to 64 bits keeps 65,536 x 65,536 from wrapping to 0 and passing the limit.
    if (argc != 4 || !parse_count(argv[1], rings) || !parse_count(argv[2], sides) ||
        std::uint64_t{rings} * sides * 2 > max_mesh_count) {
        std::fprintf(stderr, "usage: make_torus RINGS SIDES FILE.3ds (at least 3 each, at most %u triangles)\n",
                     max_mesh_count);
        return 2;
    }
    auto store = make_scene_store();
    build_torus(*store, rings, sides);
    if (!export_file(argv[3], build_3ds_file(*store))) return 1;
    std::printf("%s: %u vertices, %u faces\n", argv[3], unsigned{store->vertex_count}, unsigned{store->face_count});
    return 0;
}
