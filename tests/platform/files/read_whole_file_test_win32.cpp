// The whole-file read through the kernel's file calls.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "model/model_file.h"
#include "platform/files/read_whole_file.h"
#include "scene/scene_store.h"
#include "support/case_names.h"
#include "support/scratch_folder.h"

namespace {

// Each test gets its own scratch folder and passes full paths, so the current folder plays no
// part.
class ReadWholeFileOnWindows : public testing::Test {
protected:
    // The temporary stream closes the file at the end of its statement; an open handle could
    // otherwise get in the way of the read that follows.
    std::string write(const char* name, const std::string& bytes) {
        const std::filesystem::path path = scratch.path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    ScratchFolder scratch;
};

// Turns a failed read into a text that no case uses, so it cannot pass for the empty file, which
// gives "".
std::string text_of(const std::optional<std::vector<std::uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : "(nothing)";
}

struct BytesCase {
    const char* what;
    std::string bytes;
};

// The first case passes its length of 12, since a plain literal would end at the first zero byte,
// after three characters.
const BytesCase bytes_cases[] = {
    {"3ds main chunk", std::string("MM\x0c\x00\x00\x00\x3d\x3d\x06\x00\x00\x00", 12)},
    {"text with line ends kept as they are", "MMaterial list\r\n"},
    {"ascii export", "Named object: \"Box\"\r\n"},
    {"one byte", "M"},
    {"empty file", ""},
};

class ReadWholeFileBytes : public ReadWholeFileOnWindows, public testing::WithParamInterface<BytesCase> {};

TEST_P(ReadWholeFileBytes, GivesEveryByteOfTheFile) {
    const BytesCase& c = GetParam();
    EXPECT_EQ(text_of(read_whole_file(write("model.bin", c.bytes))), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadWholeFileBytes, testing::ValuesIn(bytes_cases), CaseNameFromWhat{});

// Reading the same path again after the handle is closed shows that the sharing mode caused the
// failure, and not the path or the contents.
TEST_F(ReadWholeFileOnWindows, AFileHeldWithoutReadSharingCannotBeRead) {
    const std::string path = write("held.3ds", "MM\x06\x00\x00\x00");
    // A share mode of 0 makes other attempts to open the file fail for as long as this handle is
    // open.
    const HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(read_whole_file(path));
    CloseHandle(held);
    EXPECT_TRUE(read_whole_file(path));
}

// A folder exists but has no bytes to read, so it must give nothing, just as a missing name does.
TEST_F(ReadWholeFileOnWindows, AFolderOrAMissingFileGivesNothing) {
    EXPECT_FALSE(read_whole_file(scratch.path().string()));
    EXPECT_FALSE(read_whole_file((scratch.path() / "missing.3ds").string()));
}

// Works on a copy, so the sample itself is never deleted.
TEST_F(ReadWholeFileOnWindows, TheKeptSampleModelGivesTheSameMeshAfterTheFileIsGone) {
    const std::filesystem::path sample = std::filesystem::path(QUORAVEL_SOURCE_DIR) / "samples/torus_knot.3ds";
    const std::filesystem::path copy = scratch.path() / "copy.3ds";
    std::filesystem::copy_file(sample, copy);
    std::optional<std::vector<std::uint8_t>> bytes = read_whole_file(copy.string());
    ASSERT_TRUE(bytes);
    // The size is checked now because the bytes are moved away just below.
    EXPECT_EQ(bytes->size(), std::filesystem::file_size(sample));
    auto store = make_scene_store();
    keep_model_file(*store, std::move(*bytes));
    read_model_file(*store);
    const auto vertices = store->vertex_count;
    const auto faces = store->face_count;
    // Without this check, two failed reads with zero vertices each would count as the same mesh.
    ASSERT_GT(vertices, 0);
    std::filesystem::remove(copy);
    // The file is gone, so this read can only use the bytes kept in the store. Equal counts also
    // show that it replaces the first mesh; adding to it would double them.
    read_model_file(*store);
    EXPECT_EQ(store->vertex_count, vertices);
    EXPECT_EQ(store->face_count, faces);
}

}  // namespace
