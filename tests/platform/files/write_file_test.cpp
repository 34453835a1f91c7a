// A file written whole, or the errno of the step that failed.
#include "platform/files/write_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "support/file_contents.h"
#include "support/scratch_folder.h"

namespace {

// A result of 0 means success. The first write is an ASSERT, since without the 4096 old bytes the
// 4-byte write would prove nothing about cutting the file.
TEST(WriteFile, ReplacesALongerFileWhole) {
    ScratchFolder folder;
    const auto path = folder.path() / "frame-0000.bgra";
    const std::vector<std::uint8_t> longer(4096, 0xAB);
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 4};
    ASSERT_EQ(write_file(path, longer), 0);
    EXPECT_EQ(write_file(path, bytes), 0);
    EXPECT_EQ(file_bytes(path), bytes);
}

// Two different failures keep their own errno: a missing parent folder gives ENOENT, and a path
// that is itself a folder gives EISDIR.
TEST(WriteFile, GivesTheReasonWhenTheFileCannotBeMade) {
    ScratchFolder folder;
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 4};
    EXPECT_EQ(write_file(folder.path() / "missing" / "frame-0000.bgra", bytes), ENOENT);
    EXPECT_EQ(write_file(folder.path(), bytes), EISDIR);
}

}  // namespace
