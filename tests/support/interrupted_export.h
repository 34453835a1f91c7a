// What the tests of an export interrupted among its moves share on every system: the pair of
// one exporter, which names it in both files so that a mixed pair shows, and a scratch folder
// as the current folder with the pair "old" in it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/files/export_file.h"
#include "support/file_contents.h"
#include "support/scratch_folder.h"

inline bool export_pair_of(const std::string& who) {
    const std::string text = who + " text";
    const std::string chunks = who + " chunks";
    const std::vector<std::uint8_t> text_bytes(text.begin(), text.end());
    const std::vector<std::uint8_t> chunk_bytes(chunks.begin(), chunks.end());
    const ExportedFile files[] = {{"object.asc", text_bytes}, {"object.3ds", chunk_bytes}};
    return export_files(files);
}

inline std::set<std::string> names_in(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

inline const std::set<std::string> the_pair = {"object.asc", "object.3ds"};

// The folder holds the pair of who and nothing beside it: both files its own, no temporary
// file left.
inline void expect_only_the_pair_of(const std::string& who, const std::filesystem::path& folder) {
    EXPECT_EQ(file_contents("object.asc"), who + " text");
    EXPECT_EQ(file_contents("object.3ds"), who + " chunks");
    EXPECT_EQ(names_in(folder), the_pair);
}

class InterruptedExport : public testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        ASSERT_TRUE(export_pair_of("old"));
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    ScratchFolder folder;

private:
    std::filesystem::path previous_;
};
