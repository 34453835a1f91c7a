// The exports replaced whole and as a pair through the kernel's file calls: a failure leaves the
// previous files and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/files/export_file.h"
#include "support/file_contents.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Copies the characters as they are, without a terminating zero, so "MM" becomes two bytes.
std::vector<std::uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

class ExportOnWindows : public testing::Test {
protected:
    // The names are turned into narrow strings, because a path on Windows holds wide characters.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(scratch.path())) found.insert(entry.path().filename().string());
        return found;
    }

    // Full paths are used here, so the current folder stays untouched and the messages carry the
    // whole path. The bytes are held in members, which outlive the files array whether it copies
    // or refers to them.
    bool export_pair(const std::string& asc, const std::string& three_ds) {
        asc_bytes = bytes_of(asc);
        three_ds_bytes = bytes_of(three_ds);
        const ExportedFile files[] = {{(scratch.path() / "object.asc").string(), asc_bytes},
                                      {(scratch.path() / "object.3ds").string(), three_ds_bytes}};
        return export_files(files);
    }

    ScratchFolder scratch;
    std::vector<std::uint8_t> asc_bytes;
    std::vector<std::uint8_t> three_ds_bytes;
};

// The second pair is 10 and 2 bytes long against 5000 and 7000, so any tail left from the older
// files would show in the contents.
TEST_F(ExportOnWindows, ANewPairReplacesALongerOlderPairWhole) {
    ASSERT_TRUE(export_pair(std::string(5000, 'a'), std::string(7000, 'b')));
    ASSERT_TRUE(export_pair("short text", "MM"));
    EXPECT_EQ(file_contents(scratch.path() / "object.asc"), "short text");
    EXPECT_EQ(file_contents(scratch.path() / "object.3ds"), "MM");
    EXPECT_EQ(names(), (std::set<std::string>{"object.3ds", "object.asc"}));
}

TEST_F(ExportOnWindows, AFolderInThePlaceOfTheSecondFileLeavesThePreviousFirstFile) {
    ASSERT_TRUE(export_pair("previous", "MM"));
    // The file has to go first, as a folder cannot be made under a name that a file still holds.
    fs::remove(scratch.path() / "object.3ds");
    fs::create_directory(scratch.path() / "object.3ds");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(export_pair("new text", "MMnew"));
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(file_contents(scratch.path() / "object.asc"), "previous");
    EXPECT_TRUE(fs::is_directory(scratch.path() / "object.3ds"));
    // The folder counts as object.3ds here, so the check fails only if a name is lost or a
    // temporary file stays behind.
    EXPECT_EQ(names(), (std::set<std::string>{"object.3ds", "object.asc"}));
    // Only the fixed start of the line is compared, as the reason after the colon is left open.
    // The second check makes sure that the text file is reported as kept, not as failed itself.
    EXPECT_NE(reported.find("Could not export " + (scratch.path() / "object.3ds").string() + ": "), std::string::npos);
    EXPECT_NE(reported.find("Could not export " + (scratch.path() / "object.asc").string() +
                            ": kept as it was, since "),
              std::string::npos);
}

TEST_F(ExportOnWindows, AMissingFolderIsReportedAndNothingIsCreated) {
    const fs::path missing = scratch.path() / "missing" / "object.asc";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(export_file(missing.string(), bytes_of("text")));
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find("Could not export " + missing.string() + ": "), std::string::npos);
    // Neither the file nor its missing parent folder may appear.
    EXPECT_TRUE(names().empty());
}

}  // namespace
