// The mapped triangles with vertex coordinates and depths at the ends of the 16-bit range,
// which only extreme zoom produces: the picture is free, but no cell outside the two buffers
// may be touched, also where the 16-bit edge differences of the Gouraud-textured triangle wrap.
#include <gtest/gtest.h>

#include <random>

#include "raster/modes/gouraud_texture_triangle.h"
#include "raster/modes/mapped_triangle.h"
#include "raster/scan/fixed_point.h"
#include "raster/scan/triangle_test_view.h"
#include "test_maps.h"

namespace {

constexpr std::int16_t extreme_values[] = {-32768, -32767, -901, -1,  0,     1,    450,
                                           599,    600,    899,  900, 32766, 32767};

std::int16_t extreme(std::mt19937& rng) {
    return extreme_values[std::uniform_int_distribution<std::size_t>(
        0, std::size(extreme_values) - 1)(rng)];
}

TEST(ExtremeMappedTriangle, NoModeWritesOutsideTheBuffers) {
    const auto map = position_map();
    std::mt19937 rng(65535);
    std::uniform_int_distribution<int> coordinate(0, 511);
    GuardedView<std::int32_t> view{depth_clear_fixed};
    for (int run = 0; run < 300; ++run) {
        MappedCorner c[3];
        for (MappedCorner& corner : c) {
            corner = {{extreme(rng), extreme(rng)},
                      extreme(rng),
                      {static_cast<std::int16_t>(coordinate(rng)),
                       static_cast<std::int16_t>(coordinate(rng))}};
        }
        draw_mapped_triangle(c[0], c[1], c[2], map.data(), view.colors(), view.depths());
        const auto lit = [](const MappedCorner& m, std::uint16_t light) {
            return GouraudTextureCorner{{m.p, m.z, light, 0, 255}, m.map};
        };
        draw_gouraud_texture_triangle(lit(c[0], 255), lit(c[1], 0), lit(c[2], 128), map.data(),
                                      view.colors(), view.depths());
        ASSERT_TRUE(view.guards_intact()) << c[0].p.x << "," << c[0].p.y << " " << c[1].p.x << ","
                                          << c[1].p.y << " " << c[2].p.x << "," << c[2].p.y;
    }
}

}  // namespace
