// Every .3ds and .asc file of the shared model collection (QUORAVEL_SHARED_DIR/models, where the
// build names a shared folder) loads with the vertex and face totals that independent readers
// report for it (for .asc files: of its first object).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "scene/scene_store.h"
#include "model/model_file.h"
#include "support/file_contents.h"
#include "support/mesh_expectations.h"
#include "support/tab_separated.h"

namespace {

struct ManifestRow {
    std::string file;
    unsigned long vertices;
    unsigned long faces;
};

bool is_model_file(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.ends_with(".3ds") || name.ends_with(".asc");
}

// Columns by their header names, so that added columns do not matter.
std::vector<ManifestRow> read_manifest(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    const auto header = split_tabs(line);
    const auto column = [&](const std::string& name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    const std::size_t file = column("file"), vertices = column("vertices"), faces = column("faces");
    std::vector<ManifestRow> rows;
    while (std::getline(in, line)) {
        const auto fields = split_tabs(line);
        if (fields.size() <= std::max({file, vertices, faces}) || !is_model_file(fields[file])) continue;
        rows.push_back({fields[file], std::stoul(fields[vertices]), std::stoul(fields[faces])});
    }
    return rows;
}

TEST(ManifestModels, EveryModelLoadsWithTheReportedTotals) {
    // An empty folder name would read a models/ beside the test program instead.
    if (std::string_view(QUORAVEL_SHARED_DIR).empty()) {
        GTEST_SKIP() << "no shared folder (configure with -DQUORAVEL_SHARED_DIR=PATH)";
    }
    const std::filesystem::path models = std::filesystem::path(QUORAVEL_SHARED_DIR) / "models";
    if (!std::filesystem::exists(models / "MANIFEST.tsv")) GTEST_SKIP() << "no shared model collection";
    const auto rows = read_manifest(models / "MANIFEST.tsv");
    ASSERT_FALSE(rows.empty());
    auto store = make_scene_store();
    for (const ManifestRow& row : rows) {
        SCOPED_TRACE(row.file);
        const std::filesystem::path path = models / row.file;
        ASSERT_TRUE(std::filesystem::is_regular_file(path));
        keep_model_file(*store, file_bytes(path));
        read_model_file(*store);
        EXPECT_EQ(store->vertex_count, row.vertices);
        EXPECT_EQ(store->face_count, row.faces);
        expect_faces_name_read_vertices(*store);
    }
}

}  // namespace
