// Writes the two 3DS seeds that bring the fuzzer to the reader's limit of 65,535 vertices and
// faces in all. They are too large to keep in the repository (0.5 and 0.8 MB), so
// scripts/fuzz.sh makes them at every run. In each, a first object fills the mesh to just
// below the limit and a second one has a small count with room for more records behind it:
// one changed count byte crosses the limit.
//   make_large_seeds FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "model/read_3ds_chunks.h"

namespace {

constexpr std::uint16_t filled = 65'532;
constexpr std::uint16_t room = 8;

std::vector<Vector3> spiral(std::size_t n) {
    std::vector<Vector3> points;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i);
        points.push_back({t * 0.001f, static_cast<float>(i % 97), static_cast<float>(i % 89)});
    }
    return points;
}

// A list of room records whose count says 2.
Bytes two_of_room(Bytes list) {
    list[6] = 2;
    list[7] = 0;
    return list;
}

Bytes model(const Bytes& first_mesh, const Bytes& second_mesh) {
    return chunk(0x4D4D, chunk(0x3D3D, concat({object("filled", mesh(first_mesh)),
                                               object("room", mesh(second_mesh))})));
}

bool write(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_large_seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::vector<Face> one_face = {{0, 1, 2}};

    const Bytes faces_near_limit =
        model(concat({vertex_list(spiral(3)), face_list(std::vector<Face>(filled, {0, 1, 2}))}),
              concat({vertex_list(spiral(3)),
                      two_of_room(face_list(std::vector<Face>(room, {0, 1, 2})))}));
    const Bytes vertices_near_limit =
        model(concat({vertex_list(spiral(filled)), face_list(one_face)}),
              concat({two_of_room(vertex_list(spiral(room))), face_list(one_face)}));

    if (!write(folder / "faces_near_the_limit.3ds", faces_near_limit) ||
        !write(folder / "vertices_near_the_limit.3ds", vertices_near_limit)) {
        std::cerr << "make_large_seeds: cannot write into " << folder << "\n";
        return 1;
    }
    return 0;
}
