// Light map look-ups of corners and faces.
#include "pipeline/light_lookup.h"

#include "scene/rounding.h"
#include "scene/scene_store.h"

namespace {

std::int16_t map_coordinate(double component) { return round_to_int16(component * 255.0 + 255.0); }

// Unit normals always land inside the map; the mask only keeps a read inside it when a
// normal is far from unit length (or NaN), where the unmasked index would leave the map.
std::uint32_t read_map(const std::uint32_t* light_map, std::int16_t row, std::int16_t column) {
    const std::uint32_t index =
        static_cast<std::uint32_t>(row * map_size + column) & map_index_mask;
    return light_map[index];
}

}  // namespace

NormalMapCoordinate normal_map_coordinate(const Vector3& normal) {
    return {map_coordinate(normal.x), map_coordinate(normal.y)};
}

std::uint32_t corner_light(const std::uint32_t* light_map, const Vector3& normal) {
    return light_at(light_map, normal_map_coordinate(normal));
}

std::uint32_t light_at(const std::uint32_t* light_map, NormalMapCoordinate coordinate) {
    return read_map(light_map, coordinate.v, coordinate.u);
}

std::uint32_t face_colour(const std::uint32_t* light_map, const Vector3& n0, const Vector3& n1,
                          const Vector3& n2) {
    const double ax = (static_cast<double>(n0.x) + n1.x + n2.x) / 3.0;
    const double ay = (static_cast<double>(n0.y) + n1.y + n2.y) / 3.0;
    return read_map(light_map, map_coordinate(ax), map_coordinate(ay)) | 0xFF000000u;
}
