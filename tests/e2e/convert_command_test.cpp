// `quoravel convert`: the mesh as the program loads it, written by the program's own writers
// (the bytes F8 writes) or through assimp, and read back to the same triangles.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "model/assimp/assimp_formats.h"
#include "model/model_file.h"
#include "scene/scene_store.h"
#include "support/child_program.h"
#include "support/file_contents.h"
#include "support/scratch_folder.h"

namespace {

const std::filesystem::path program = QUORAVEL_BINARY;
const std::filesystem::path sample_model = std::filesystem::path(QUORAVEL_SOURCE_DIR) / "samples/torus_knot.3ds";
const std::filesystem::path quad_grid = std::filesystem::path(QUORAVEL_TEST_DATA_DIR) / "models/own/quad_grid.obj";

// The child runs in the given folder, so plain names such as "knot.asc" in the arguments refer to
// files there. The subcommand has to come first.
ChildProgramRun convert(const std::filesystem::path& folder, const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {"convert"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return run_child_program(program, all, folder);
}

// The mesh the program reads from the file.
struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<Face> faces;
};

// The bytes are kept in the store first, because read_model_file takes nothing but the store. The
// result owns copies of the arrays, as the store is gone once the function returns.
Mesh mesh_of(const std::filesystem::path& path) {
    auto store = make_scene_store();
    keep_model_file(*store, file_bytes(path), path.string());
    read_model_file(*store);
    return {{store->model_vertices, store->model_vertices + store->vertex_count},
            {store->faces, store->faces + store->face_count}};
}

// Compares the floats exactly, with no tolerance. The sizes are checked first, since the loop
// indexes both meshes by the length of the first.
bool same_vertices(const Mesh& a, const Mesh& b) {
    if (a.vertices.size() != b.vertices.size()) return false;
    for (std::size_t i = 0; i < a.vertices.size(); ++i) {
        if (a.vertices[i].x != b.vertices[i].x || a.vertices[i].y != b.vertices[i].y ||
            a.vertices[i].z != b.vertices[i].z) {
            return false;
        }
    }
    return true;
}

// The order of faces and corners counts: (0, 1, 2) and (1, 2, 0) are the same triangle but not
// equal here.
bool same_faces(const Mesh& a, const Mesh& b) {
    if (a.faces.size() != b.faces.size()) return false;
    for (std::size_t i = 0; i < a.faces.size(); ++i) {
        if (a.faces[i].a != b.faces[i].a || a.faces[i].b != b.faces[i].b || a.faces[i].c != b.faces[i].c) return false;
    }
    return true;
}

TEST(ConvertCommand, NormalisedOutputIsTheBytesF8Writes) {
    ScratchFolder folder;
    const ChildProgramRun f8 =
        run_child_program(program, {"--headless", "--frames", "1", "--keys", "F8", sample_model.string()}, folder.path());
    // Both comparisons below need the files this run exports, so there is no point in going on
    // without them.
    ASSERT_EQ(f8.exit_code, 0) << f8.err;
    for (const char* out : {"converted.3ds", "converted.asc"}) {
        SCOPED_TRACE(out);
        // F8 exports the mesh as start-up has normalised it. Without --normalised the coordinates
        // would keep the scale of the file and the bytes would differ.
        const ChildProgramRun run = convert(folder.path(), {"--normalised", sample_model.string(), out});
        ASSERT_EQ(run.exit_code, 0) << run.err;
        // The extension includes its dot, so "converted.3ds" is compared with "object.3ds".
        const std::string extension = std::filesystem::path(out).extension().string();
        // A plain == inside EXPECT_TRUE keeps the contents of a binary file out of the failure
        // message.
        EXPECT_TRUE(file_contents(folder.path() / out) == file_contents(folder.path() / ("object" + extension)));
    }
}

TEST(ConvertCommand, ThreeDsToAscAndBackGivesTheSameMesh) {
    ScratchFolder folder;
    ASSERT_EQ(convert(folder.path(), {sample_model.string(), "knot.asc"}).exit_code, 0);
    // Reads what the first conversion wrote, so the mesh has passed through the text format once.
    ASSERT_EQ(convert(folder.path(), {"knot.asc", "knot.3ds"}).exit_code, 0);
    const Mesh original = mesh_of(sample_model);
    const Mesh back = mesh_of(folder.path() / "knot.3ds");
    EXPECT_TRUE(same_faces(original, back));
    ASSERT_EQ(back.vertices.size(), original.vertices.size());
    // The text keeps six fraction digits of each coordinate, cutting the rest.
    for (std::size_t i = 0; i < back.vertices.size(); ++i) {
        const Vector3 a = original.vertices[i], b = back.vertices[i];
        for (const auto& [x, y] : {std::pair{a.x, b.x}, std::pair{a.y, b.y}, std::pair{a.z, b.z}}) {
            // The first term covers the digits cut from the text. The second grows with the
            // coordinate, because floats get coarser: near 100 neighbouring values lie about
            // 7.6e-6 apart, more than a fixed 1e-6 would allow.
            EXPECT_NEAR(x, y, 1e-6 + std::abs(x) * 1e-6) << "vertex " << i;
        }
    }
}

TEST(ConvertCommand, ObjToThreeDsToObjKeepsTheTriangles) {
    if (!assimp_writes_extension("obj")) GTEST_SKIP() << "built without assimp";
    ScratchFolder folder;
    ASSERT_EQ(convert(folder.path(), {quad_grid.string(), "grid.3ds"}).exit_code, 0);
    const ChildProgramRun run = convert(folder.path(), {"grid.3ds", "grid.obj"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const Mesh original = mesh_of(quad_grid);
    const Mesh three_ds = mesh_of(folder.path() / "grid.3ds");
    // No tolerance is needed, as 3DS stores coordinates as 32-bit floats.
    EXPECT_TRUE(same_vertices(original, three_ds));
    EXPECT_TRUE(same_faces(original, three_ds));
    // The OBJ writer shares equal positions, so the corners are compared, not the indices.
    const Mesh obj = mesh_of(folder.path() / "grid.obj");
    ASSERT_EQ(obj.faces.size(), original.faces.size());
    for (std::size_t f = 0; f < obj.faces.size(); ++f) {
        for (int corner = 0; corner < 3; ++corner) {
            // Picks index a, b or c for corner 0, 1 or 2. Each mesh is looked up through its own
            // face, since one corner may have different indices in the two files and still lie at
            // the same position.
            const auto index = [&](const Face& face) { return corner == 0 ? face.a : corner == 1 ? face.b : face.c; };
            const Vector3 a = original.vertices[index(original.faces[f])];
            const Vector3 b = obj.vertices[index(obj.faces[f])];
            EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << "face " << f;
        }
    }
}

TEST(ConvertCommand, RefusesToWriteOverItsInputAndLeavesItAsItWas) {
    ScratchFolder folder;
    // Works on a copy, so a conversion that did overwrite its input would not damage the sample.
    std::filesystem::copy_file(sample_model, folder.path() / "knot.3ds");
    // The folder has to exist for "sub/../knot.3ds" to resolve to the input.
    std::filesystem::create_directory(folder.path() / "sub");
    const std::string before = file_contents(folder.path() / "knot.3ds");
    // The second spelling names the same file by another path, so comparing the two names as text
    // would miss it.
    for (const char* out : {"knot.3ds", "sub/../knot.3ds"}) {
        const ChildProgramRun run = convert(folder.path(), {"knot.3ds", out});
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_NE(run.err.find("itself; nothing written"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(file_contents(folder.path() / "knot.3ds") == before);
}

TEST(ConvertCommand, AnUnreadableInputOrUnknownFormatWritesNothing) {
    ScratchFolder folder;
    const ChildProgramRun missing = convert(folder.path(), {"missing.3ds", "out.asc"});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_NE(missing.err.find("cannot read missing.3ds: No such file or directory"), std::string::npos) << missing.err;
    // The input is readable this time, so only the extension of the output can cause the failure.
    const ChildProgramRun unknown = convert(folder.path(), {sample_model.string(), "out.xyz"});
    EXPECT_EQ(unknown.exit_code, 1);
    EXPECT_NE(unknown.err.find("cannot write out.xyz"), std::string::npos) << unknown.err;
    // The exit codes would not reveal an output that was created and then left empty, so both
    // names are checked for existence.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "out.asc"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "out.xyz"));
}

}  // namespace
