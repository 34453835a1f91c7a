// Meshes of other formats through assimp, where the build has it: the fixtures of tests/data,
// the table of the shared collection's FORMATS.tsv, and which files go to assimp at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/assimp/assimp_formats.h"
#include "model/model_file.h"
#include "model/model_kind.h"
#include "scene/scene_store.h"
#include "support/file_contents.h"
#include "support/mesh_expectations.h"
#include "support/tab_separated.h"

namespace {

const std::filesystem::path own_models = std::filesystem::path(QUORAVEL_TEST_DATA_DIR) / "models/own";

bool assimp_built() { return assimp_reads_extension("obj"); }

ReadReport read_file(SceneStore& store, const std::filesystem::path& path) {
    keep_model_file(store, file_bytes(path), path.string());
    return read_model_file(store);
}

TEST(AssimpKind, TakesTheFilesAssimpReadsThatDoNotStartLikeA3dStudioFile) {
    if (!assimp_built()) GTEST_SKIP() << "built without assimp";
    const std::vector<std::uint8_t> text = {'v', ' ', '0'};
    const std::vector<std::uint8_t> chunks = {0x4D, 0x4D, 6, 0, 0, 0};
    EXPECT_EQ(model_kind(text, "box.obj"), ModelKind::assimp);
    EXPECT_EQ(model_kind(text, "dir.x/BOX.OBJ"), ModelKind::assimp);
    EXPECT_EQ(model_kind(text, "scene.Gltf"), ModelKind::assimp);
    EXPECT_EQ(model_kind(chunks, "box.obj"), ModelKind::three_ds);
    EXPECT_EQ(model_kind(text, "box.3ds"), ModelKind::asc);
    EXPECT_EQ(model_kind(text, "box.asc"), ModelKind::asc);
    EXPECT_EQ(model_kind(text, "obj"), ModelKind::asc);
    EXPECT_EQ(model_kind(text, "box.unknown"), ModelKind::asc);
}

TEST(AssimpFixtures, AreTriangulatedAndInstancedInNodeOrder) {
    if (!assimp_built()) GTEST_SKIP() << "built without assimp";
    struct Case {
        const char* file;
        std::uint16_t vertices;
        std::uint16_t faces;
        std::uint32_t meshes_read;
    };
    const Case cases[] = {
        {"quad_grid.obj", 36, 18, 1},  // nine quads, each cut in two; every face has its own corners
        {"hexagon.obj", 6, 4, 1},
        {"one_mesh_two_nodes.gltf", 6, 2, 2},
    };
    auto store = make_scene_store();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const ReadReport report = read_file(*store, own_models / c.file);
        EXPECT_EQ(store->vertex_count, c.vertices);
        EXPECT_EQ(store->face_count, c.faces);
        EXPECT_EQ(report.objects_read, c.meshes_read);
        EXPECT_TRUE(report.cuts.empty());
        expect_faces_name_read_vertices(*store);
    }
    // The second node's instance follows the first, moved by its own translation.
    read_file(*store, own_models / "one_mesh_two_nodes.gltf");
    const Vector3 first = store->model_vertices[1];
    const Vector3 second = store->model_vertices[4];
    EXPECT_EQ(first.x, 11.0f);
    EXPECT_EQ(first.y, 0.0f);
    EXPECT_EQ(second.x, 1.0f);
    EXPECT_EQ(second.y, 20.0f);
    EXPECT_EQ(store->faces[1].a, 3);
}

struct FormatsRow {
    std::string file;
    std::string verdict;  // "ok" or "refused"
    unsigned long vertices = 0;
    unsigned long triangles = 0;
};

std::vector<FormatsRow> read_formats(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    std::vector<FormatsRow> rows;
    while (std::getline(in, line)) {
        const auto fields = split_tabs(line);
        if (fields.size() < 2) continue;
        FormatsRow row{fields[0], fields[1]};
        if (row.verdict == "ok" && fields.size() >= 5) {
            row.vertices = std::stoul(fields[3]);
            row.triangles = std::stoul(fields[4]);
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(AssimpFormats, EveryFileOfTheTableReadsAsAssimpDoes) {
    if (std::string_view(QUORAVEL_SHARED_DIR).empty()) GTEST_SKIP() << "no shared folder";
    if (!assimp_built()) GTEST_SKIP() << "built without assimp";
    const std::filesystem::path models = std::filesystem::path(QUORAVEL_SHARED_DIR) / "models";
    const std::vector<FormatsRow> rows = read_formats(models / "FORMATS.tsv");
    ASSERT_GT(rows.size(), 100u);
    auto store = make_scene_store();
    for (const FormatsRow& row : rows) {
        SCOPED_TRACE(row.file);
        const ReadReport report = read_file(*store, models / row.file);
        expect_faces_name_read_vertices(*store);
        // A refused file is a read failure: refused here too, or read without a vertex (assimp's
        // own checks refuse a mesh of points, whose points are left out here).
        if (row.verdict == "refused") {
            EXPECT_EQ(store->vertex_count, 0);
            continue;
        }
        EXPECT_TRUE(report.refusal.empty()) << report.refusal;
        if (row.vertices <= max_mesh_count && row.triangles <= max_mesh_count) {
            EXPECT_EQ(store->face_count, row.triangles);
            EXPECT_LE(store->vertex_count, row.vertices);
            EXPECT_TRUE(report.cuts.empty());
        } else {
            // The meshes that fit before the one that does not, and a note with the limit.
            EXPECT_LT(store->face_count, row.triangles);
            ASSERT_EQ(report.cuts.size(), 1u);
            EXPECT_NE(report.cuts[0].find("the total would pass 65,535"), std::string::npos) << report.cuts[0];
        }
    }
}

}  // namespace
