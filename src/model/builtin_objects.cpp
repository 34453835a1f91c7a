// The two meshes stored with the program: the logo (a heart with a cross on it, both given
// thickness, and a ring of spikes around them) and a tetrahedron.
//
// The tables are data, written out in full rather than generated: several groups look
// regular but are not (the back cross, the last pair of the cross wall, the ring).
#include "model/builtin_objects.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>

#include "scene/scene_store.h"

namespace {

// Model units, y growing toward the heart's tip.
constexpr LogoVertex logo_vertex_rows[] = {
    // 0 to 11: heart outline, front plane.
    {125, 175, 0}, {175, 175, 0}, {212, 212, 0}, {250, 175, 0}, {300, 175, 0}, {325, 200, 0},
    {325, 250, 0}, {300, 300, 0}, {212, 350, 0}, {125, 300, 0}, {100, 250, 0}, {100, 200, 0},
    // 12, 13: inner points of the front heart, raised toward the viewer.
    {175, 250, -20}, {250, 250, -20},
    // 14 to 25: cross outline, front plane.
    {175, 125, 0}, {200, 125, 0}, {200, 100, 0}, {225, 100, 0}, {225, 125, 0}, {250, 125, 0},
    {250, 150, 0}, {225, 150, 0}, {225, 200, 0}, {200, 200, 0}, {200, 150, 0}, {175, 150, 0},
    // 26 to 37: heart outline, back plane.
    {125, 175, 20}, {175, 175, 20}, {212, 212, 20}, {250, 175, 20}, {300, 175, 20}, {325, 200, 20},
    {325, 250, 20}, {300, 300, 20}, {212, 350, 20}, {125, 300, 20}, {100, 250, 20}, {100, 200, 20},
    // 38, 39: inner points of the back heart.
    {175, 250, 40}, {250, 250, 40},
    // 40 to 51: cross outline, back plane.
    {175, 125, 20}, {200, 125, 20}, {200, 100, 20}, {225, 100, 20}, {225, 125, 20}, {250, 125, 20},
    {250, 150, 20}, {225, 150, 20}, {225, 200, 20}, {200, 200, 20}, {200, 150, 20}, {175, 150, 20},
    // 52 to 63: ring, twelve points at y = 250 around the vertical axis.
    {50, 250, -25}, {50, 250, 25}, {100, 250, 75}, {175, 250, 100}, {275, 250, 100}, {350, 250, 75},
    {380, 250, 25}, {380, 250, -25}, {350, 250, -75}, {275, 250, -100}, {175, 250, -100}, {100, 250, -75},
    // 64 to 69: ring, six points at y = 265.
    {50, 265, -25}, {100, 265, 75}, {275, 265, 100}, {380, 265, 25}, {350, 265, -75}, {175, 265, -100},
    // 70 to 75: ring, six spike tips.
    {50, 250, -50}, {75, 260, 103}, {275, 240, 150}, {365, 250, 25}, {350, 260, -41}, {150, 240, -125},
};

constexpr Face logo_face_rows[] = {
    // 0 to 13: front heart, two fans around 12 and 13.
    {0, 1, 12}, {1, 2, 12}, {8, 9, 12}, {9, 10, 12}, {10, 11, 12}, {11, 0, 12}, {12, 13, 2},
    {12, 13, 8}, {2, 3, 13}, {3, 4, 13}, {4, 5, 13}, {5, 6, 13}, {6, 7, 13}, {7, 8, 13},
    // 14 to 21: front cross.
    {21, 22, 23}, {23, 24, 21}, {24, 25, 14}, {24, 14, 18}, {24, 18, 20}, {18, 19, 20},
    {15, 16, 18}, {16, 17, 18},
    // 22 to 35: back heart.
    {26, 27, 38}, {27, 28, 38}, {34, 35, 38}, {35, 36, 38}, {36, 37, 38}, {37, 26, 38}, {38, 39, 34},
    {28, 29, 39}, {29, 30, 39}, {30, 31, 39}, {31, 32, 39}, {32, 33, 39}, {33, 34, 39}, {38, 39, 28},
    // 36 to 43: back cross.
    {47, 48, 49}, {49, 50, 47}, {50, 51, 40}, {50, 40, 44}, {50, 42, 44}, {42, 43, 44},
    {46, 50, 44}, {44, 45, 46},
    // 44 to 67: heart side wall, a pair of faces for each outline edge.
    {0, 1, 26}, {26, 27, 1}, {1, 2, 27}, {27, 28, 2}, {2, 3, 28}, {28, 29, 3},
    {3, 4, 29}, {29, 30, 4}, {4, 5, 30}, {30, 31, 5}, {5, 6, 31}, {31, 32, 6},
    {6, 7, 32}, {32, 33, 7}, {7, 8, 33}, {33, 34, 8}, {8, 9, 34}, {34, 35, 9},
    {9, 10, 35}, {35, 36, 10}, {10, 11, 36}, {36, 37, 11}, {11, 0, 37}, {37, 26, 0},
    // 68 to 89: cross side wall, without the edge from 22 to 23.
    {14, 15, 40}, {40, 41, 15}, {15, 16, 41}, {41, 42, 16}, {16, 17, 42}, {42, 43, 17},
    {17, 18, 43}, {43, 44, 18}, {18, 19, 44}, {44, 45, 19}, {19, 20, 45}, {45, 46, 20},
    {20, 21, 46}, {46, 47, 21}, {21, 22, 47}, {47, 48, 22}, {23, 24, 49}, {49, 50, 24},
    {24, 25, 50}, {50, 51, 25}, {25, 14, 51}, {14, 51, 40},
    // 90 to 107: ring.
    {52, 53, 64}, {53, 54, 65}, {54, 55, 65}, {55, 56, 66}, {56, 57, 66}, {57, 58, 67},
    {58, 59, 67}, {59, 60, 68}, {60, 61, 68}, {61, 62, 69}, {62, 63, 69}, {63, 64, 52},
    {52, 64, 70}, {54, 65, 71}, {56, 66, 72}, {58, 67, 73}, {68, 60, 74}, {69, 62, 75},
};

constexpr Vector3 tetrahedron_vertices[] = {
    {-1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, -1.0f},
};

constexpr Face tetrahedron_faces[] = {{0, 2, 1}, {3, 2, 0}, {1, 2, 3}, {0, 1, 3}};

}  // namespace

// A fixed-extent view fails to compile on a table of another length.
constinit const std::span<const LogoVertex, logo_vertex_count> logo_vertices = logo_vertex_rows;
constinit const std::span<const Face, logo_face_count> logo_faces = logo_face_rows;

void load_logo_object(SceneStore& store) {
    // The values are small integers, so the conversion to single precision is exact.
    for (std::size_t i = 0; i < std::size(logo_vertices); ++i) {
        const LogoVertex& v = logo_vertices[i];
        store.model_vertices[i] = {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
    }
    std::copy(std::begin(logo_faces), std::end(logo_faces), store.faces);
    store.vertex_count = std::size(logo_vertices);
    store.face_count = std::size(logo_faces);
}

void load_tetrahedron_object(SceneStore& store) {
    std::copy(std::begin(tetrahedron_vertices), std::end(tetrahedron_vertices), store.model_vertices);
    std::copy(std::begin(tetrahedron_faces), std::end(tetrahedron_faces), store.faces);
    store.vertex_count = std::size(tetrahedron_vertices);
    store.face_count = std::size(tetrahedron_faces);
}
