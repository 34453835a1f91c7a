// The export pair interrupted at its worst moment, between the replacements of its two files:
// the file calls are built with a seam there, where this program, started again as an exporter,
// ends itself as a kill would. The next export finishes or cleans up what the killed one left.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "support/file_contents.h"
#include "support/interrupted_export.h"

namespace fs = std::filesystem;

namespace {

// The argument that makes this program the exporter that ends at the seam.
constexpr char exporter_argument[] = "--export-pair-and-end-at-the-seam";
constexpr UINT ended_at_seam = 9;

bool end_at_seam = false;

// This program started again in the folder as the exporter who; its exit code.
DWORD run_exporter(const fs::path& folder, const std::string& who) {
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string command = "\"" + std::string(program) + "\" " + exporter_argument + " " + who;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.string().c_str(),
                        &startup, &process)) {
        return GetLastError();
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

}  // namespace

void export_test_hook_between_moves() {
    if (end_at_seam) TerminateProcess(GetCurrentProcess(), ended_at_seam);
}

TEST_F(InterruptedExport, AKillBetweenTheReplacementsIsMadeGoodByTheNextExport) {
    ASSERT_EQ(run_exporter(folder.path(), "killed"), ended_at_seam);
    // The seam is the moment that matters: the new text beside the old chunks, and the
    // temporary files of the half-done set beside them.
    ASSERT_EQ(file_contents("object.asc"), "killed text");
    ASSERT_EQ(file_contents("object.3ds"), "old chunks");
    ASSERT_GT(names_in(folder.path()).size(), the_pair.size());

    ASSERT_TRUE(export_pair_of("next"));
    EXPECT_EQ(file_contents("object.asc"), "next text");
    EXPECT_EQ(file_contents("object.3ds"), "next chunks");
    EXPECT_EQ(names_in(folder.path()), the_pair);
}

// The second exporter is killed at the seam too, after it finished the first's set: what is
// on disk is the first program's pair, and the third export leaves nothing else.
TEST_F(InterruptedExport, TwoKillsInARowLeaveOneProgramsPairAfterTheNextExport) {
    ASSERT_EQ(run_exporter(folder.path(), "first"), ended_at_seam);
    ASSERT_EQ(run_exporter(folder.path(), "second"), ended_at_seam);
    EXPECT_EQ(file_contents("object.asc"), "second text");
    EXPECT_EQ(file_contents("object.3ds"), "first chunks");
    ASSERT_TRUE(export_pair_of("third"));
    EXPECT_EQ(file_contents("object.asc"), "third text");
    EXPECT_EQ(file_contents("object.3ds"), "third chunks");
    EXPECT_EQ(names_in(folder.path()), the_pair);
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == exporter_argument) {
        end_at_seam = true;
        return export_pair_of(argv[2]) ? 0 : 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
