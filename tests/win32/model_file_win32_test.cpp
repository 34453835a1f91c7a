// The whole-file read of the model through the kernel's file calls.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "model/model_file.h"
#include "scene/scene_store.h"
#include "support/case_names.h"
#include "support/scratch_folder.h"

namespace {

// GoogleTest builds a new fixture for each test, so every row of kind_cases too starts with its
// own folder and store.
class ModelFileOnWindows : public testing::Test {
protected:
    std::string write(const char* name, const std::string& bytes) {
        const std::filesystem::path path = scratch.path() / name;
        // Binary mode stops \n from being written as \r\n, which would break the byte comparison.
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is used.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    ScratchFolder scratch;
    std::unique_ptr<SceneStore> store = make_scene_store();
};

struct KindCase {
    const char* what;
    std::string bytes;
    ModelKind kind;
};

// The chunk gives its length, 12, because it holds zero bytes: the bare literal would end after
// three. Text beginning with MM still counts as three_ds, as only two bytes decide, and files
// shorter than that fall to asc.
const KindCase kind_cases[] = {
    {"3ds main chunk", std::string("MM\x0c\x00\x00\x00\x3d\x3d\x06\x00\x00\x00", 12), ModelKind::three_ds},
    {"text beginning with MM", "MMaterial list\r\n", ModelKind::three_ds},
    {"ascii export", "Named object: \"Box\"\r\n", ModelKind::asc},
    {"one byte", "M", ModelKind::asc},
    {"empty file", "", ModelKind::asc},
};

class ModelFileKind : public ModelFileOnWindows, public testing::WithParamInterface<KindCase> {};

TEST_P(ModelFileKind, KeepsTheWholeFileAndChoosesTheReaderByTheFirstTwoBytes) {
    const KindCase& c = GetParam();
    ASSERT_TRUE(load_model_file(*store, write("model.bin", c.bytes)));
    EXPECT_EQ(store->model_file_kind, c.kind);
    EXPECT_EQ(std::string(store->model_file_data.begin(), store->model_file_data.end()), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ModelFileKind, testing::ValuesIn(kind_cases), CaseNameFromWhat{});

TEST_F(ModelFileOnWindows, AFileHeldWithoutReadSharingCannotBeRead) {
    const std::string path = write("held.3ds", "MM\x06\x00\x00\x00");
    // Share mode 0 makes other opens fail while this handle is open; the second load, after
    // CloseHandle, shows that the handle was the cause.
    const HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(load_model_file(*store, path));
    CloseHandle(held);
    EXPECT_TRUE(load_model_file(*store, path));
}

TEST_F(ModelFileOnWindows, AFolderOrAMissingFileFailsAndLeavesTheStoreUnchanged) {
    // A successful load first gives the store known contents, so a failing load that cleared them
    // would show.
    ASSERT_TRUE(load_model_file(*store, write("kept.asc", "kept")));
    EXPECT_FALSE(load_model_file(*store, scratch.path().string()));
    EXPECT_FALSE(load_model_file(*store, (scratch.path() / "missing.3ds").string()));
    EXPECT_EQ(std::string(store->model_file_data.begin(), store->model_file_data.end()), "kept");
    EXPECT_EQ(store->model_file_kind, ModelKind::asc);
}

TEST_F(ModelFileOnWindows, RereadingGivesTheSameMeshAfterTheFileIsGone) {
    const std::filesystem::path sample = std::filesystem::path(QUORAVEL_SOURCE_DIR) / "samples/torus_knot.3ds";
    const std::filesystem::path copy = scratch.path() / "copy.3ds";
    std::filesystem::copy_file(sample, copy);
    ASSERT_TRUE(load_model_file(*store, copy.string()));
    read_model_file(*store);
    const auto vertices = store->vertex_count;
    const auto faces = store->face_count;
    // Two reads that found nothing would otherwise agree as 0 and 0.
    ASSERT_GT(vertices, 0);
    std::filesystem::remove(copy);
    // With the copy deleted, this read has only the bytes kept in the store. Counts added to the
    // first read's, not replacing them, would fail below.
    read_model_file(*store);
    EXPECT_EQ(store->vertex_count, vertices);
    EXPECT_EQ(store->face_count, faces);
}

}  // namespace
