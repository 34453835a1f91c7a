/*
 * Checks that an export puts the complete built bytes in place, and that a failed one leaves what
 * was there, drops its temporary file and reports the system's reason. Most tests fill a store
 * with set_triangles, run the writers inside a scratch folder and compare the files with what the
 * builders return for the same store. The failure tests capture standard error around the call and
 * match the whole message. The current folder, the file size limit and the signal handler belong
 * to the process, so these tests cannot share it with others running at the same time, and each
 * change has to be undone.
 */
#include "model/export_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "model/model_writers.h"
#include "scene/scene_store.h"
#include "support/file_contents.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> text_bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A set, because a folder is listed in no fixed order. Names starting with a dot are listed too,
// so a hidden temporary file would be noticed.
std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// Each face takes a vertex and the next two, wrapping at the end: with a count of 5 the last face
// is (4, 0, 1). A count of at least 3 keeps the corners distinct. Entries beyond the count keep
// their older values.
void set_triangles(SceneStore& store, std::uint16_t count) {
    store.vertex_count = count;
    store.face_count = count;
    for (std::uint16_t i = 0; i < count; ++i) {
        store.model_vertices[i] = {0.5f * i, -0.25f, 1.0f / (i + 1)};
        store.faces[i] = {i, static_cast<std::uint16_t>((i + 1) % count),
                          static_cast<std::uint16_t>((i + 2) % count)};
    }
}

// The export command's order: the text first, then the chunk file.
void export_both(const SceneStore& store) {
    write_asc(store);
    write_3ds(store);
}

// The writers use fixed names in the current folder, so each test runs in a fresh one.
class ExportFolder : public testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        fs::current_path(folder.path());
    }
    // Runs before the members are destroyed, so the process has left the scratch folder by the
    // time its object goes.
    void TearDown() override { fs::current_path(previous_); }

    ScratchFolder folder;

private:
    fs::path previous_;
};

TEST_F(ExportFolder, WritesBothFilesWithTheBuiltBytes) {
    auto store = make_scene_store();
    set_triangles(*store, 5);
    export_both(*store);

    EXPECT_EQ(names_in(folder.path()), (std::set<std::string>{"object.asc", "object.3ds"}));
    EXPECT_EQ(file_bytes("object.asc"), text_bytes(build_asc_text(*store)));
    EXPECT_EQ(file_bytes("object.3ds"), build_3ds_file(*store));
    for (const char* name : {"object.asc", "object.3ds"}) {
        struct stat status {};
        ASSERT_EQ(::stat(name, &status), 0);
        // The mask drops the file type, which st_mode also carries. A file from mkstemp starts as
        // 0600, so a temporary file's mode carried over to the result would show here.
        EXPECT_EQ(status.st_mode & 0777, 0644u) << name;
    }
}

TEST_F(ExportFolder, ExportingTwiceGivesIdenticalFiles) {
    auto store = make_scene_store();
    set_triangles(*store, 300);
    export_both(*store);
    const auto first_asc = file_bytes("object.asc");
    const auto first_3ds = file_bytes("object.3ds");
    export_both(*store);
    EXPECT_EQ(file_bytes("object.asc"), first_asc);
    EXPECT_EQ(file_bytes("object.3ds"), first_3ds);
    EXPECT_EQ(names_in(folder.path()).size(), 2u);
}

// Writing 3 triangles over the file of 300 without cutting it would leave the old tail behind,
// which the comparison of all bytes catches.
TEST_F(ExportFolder, ANewExportReplacesAnOlderLongerFileWhole) {
    auto store = make_scene_store();
    set_triangles(*store, 300);
    write_3ds(*store);
    set_triangles(*store, 3);
    write_3ds(*store);
    EXPECT_EQ(file_bytes("object.3ds"), build_3ds_file(*store));
}

TEST_F(ExportFolder, AWriteCutShortLeavesThePreviousFileAndNoTemporaryFile) {
    auto store = make_scene_store();
    set_triangles(*store, 3);
    export_both(*store);
    const auto good_asc = file_bytes("object.asc");
    const auto good_3ds = file_bytes("object.3ds");

    // A file size limit cuts the next writes off part-way, as a full disk would.
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Passing the limit raises SIGXFSZ, which by default ends the process; when it is ignored, the
    // write fails with EFBIG instead.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    // Only the soft limit goes down. The hard one stays, so the process may raise the soft limit
    // again without privileges. The vertices of 300 triangles alone take 3,600 bytes as 32-bit
    // floats, far above 100.
    limited.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    set_triangles(*store, 300);
    // GoogleTest captures into a file, which falls under the limit as well: with the reason "File
    // too large" the two messages take 44 bytes each, 88 in all, and still fit.
    testing::internal::CaptureStderr();
    export_both(*store);
    const std::string messages = testing::internal::GetCapturedStderr();
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previous_handler);

    EXPECT_EQ(file_bytes("object.asc"), good_asc);
    EXPECT_EQ(file_bytes("object.3ds"), good_3ds);
    EXPECT_EQ(names_in(folder.path()), (std::set<std::string>{"object.asc", "object.3ds"}));
    const std::string reason = std::strerror(EFBIG);
    // The order of the messages follows export_both, and the second one shows that the chunk file
    // is still tried after the text has failed.
    EXPECT_EQ(messages, "Could not export object.asc: " + reason + "\n" +
                            "Could not export object.3ds: " + reason + "\n");
}

TEST_F(ExportFolder, ATargetThatIsAFolderStaysAndNoTemporaryFileRemains) {
    fs::create_directory("object.3ds");
    auto store = make_scene_store();
    set_triangles(*store, 3);
    testing::internal::CaptureStderr();
    write_3ds(*store);
    const std::string message = testing::internal::GetCapturedStderr();

    // The folder is empty, so this also rules out an export that removes it to make room for the
    // file.
    EXPECT_TRUE(fs::is_directory("object.3ds"));
    EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"object.3ds"});
    EXPECT_EQ(message, "Could not export object.3ds: " + std::string(std::strerror(EISDIR)) + "\n");
}

TEST_F(ExportFolder, AMissingFolderIsReportedAndNothingIsCreated) {
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    testing::internal::CaptureStderr();
    // Calls export_file directly, since the writers' fixed names cannot point into a folder that
    // does not exist.
    EXPECT_FALSE(export_file("missing/object.asc", bytes));
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(names_in(folder.path()).empty());
    EXPECT_EQ(message,
              "Could not export missing/object.asc: " + std::string(std::strerror(ENOENT)) + "\n");
}

TEST_F(ExportFolder, SucceedsSilently) {
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    testing::internal::CaptureStderr();
    EXPECT_TRUE(export_file("object.asc", bytes));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(file_bytes("object.asc"), bytes);
}

}  // namespace
