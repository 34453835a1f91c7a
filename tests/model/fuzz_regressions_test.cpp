// Every input that once broke a reader under fuzzing, kept in tests/fuzz/regressions/, is read
// again by both readers and through the kind test, and must leave a sound mesh.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/model_file.h"
#include "model/read_3ds.h"
#include "model/read_asc.h"
#include "scene/scene_store.h"
#include "support/file_contents.h"
#include "support/mesh_expectations.h"

namespace {

TEST(FuzzRegressions, EveryKeptInputLeavesASoundMesh) {
    const std::filesystem::path folder = std::filesystem::path(QUORAVEL_SOURCE_DIR) / "tests/fuzz/regressions";
    std::vector<std::filesystem::path> inputs;
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().extension() != ".md") inputs.push_back(entry.path());
        }
    }
    if (inputs.empty()) GTEST_SKIP() << "no kept fuzzing inputs";
    auto store = make_scene_store();
    for (const auto& path : inputs) {
        SCOPED_TRACE(path.filename().string());
        const std::vector<std::uint8_t> bytes = file_bytes(path);
        read_3ds(bytes, *store);
        expect_faces_name_read_vertices(*store);
        read_asc(bytes, *store);
        expect_faces_name_read_vertices(*store);
        keep_model_file(*store, bytes);
        read_model_file(*store);
        expect_faces_name_read_vertices(*store);
    }
}

}  // namespace
