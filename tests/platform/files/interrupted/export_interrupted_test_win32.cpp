// The export pair interrupted at its worst moment, between the replacements of its two files:
// the file calls are built with a seam there, where this program, started again as an exporter,
// ends itself as a kill would or waits. The next export finishes or cleans up what the killed
// one left, and two programs exporting at once take turns, so the pair is always one program's.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "support/file_contents.h"
#include "support/interrupted_export.h"

namespace fs = std::filesystem;

namespace {

// The argument that makes this program an exporter, and what it does at the seam: ends
// itself as a kill would, waits there until the folder holds a file "go", or goes on.
constexpr char exporter_argument[] = "--export-pair";
enum class AtSeam { end, hold, go_on };
constexpr const char* at_seam_names[] = {"end", "hold", "go-on"};
constexpr UINT ended_at_seam = 9;

AtSeam at_seam = AtSeam::go_on;

// This program started again in the folder as the exporter who.
PROCESS_INFORMATION start_exporter(const fs::path& folder, const std::string& who, AtSeam seam) {
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string command = "\"" + std::string(program) + "\" " + exporter_argument + " " + who + " " +
                          at_seam_names[static_cast<int>(seam)];
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.string().c_str(),
                        &startup, &process)) {
        ADD_FAILURE() << "the exporter could not be started: error " << GetLastError();
    }
    return process;
}

DWORD exit_code_of(PROCESS_INFORMATION process) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

DWORD run_exporter(const fs::path& folder, const std::string& who) {
    return exit_code_of(start_exporter(folder, who, AtSeam::end));
}

}  // namespace

void export_test_hook_between_moves() {
    switch (at_seam) {
        case AtSeam::end:
            TerminateProcess(GetCurrentProcess(), ended_at_seam);
            break;
        case AtSeam::hold:
            CloseHandle(CreateFileA("held", GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
            while (!fs::exists("go")) Sleep(10);
            break;
        case AtSeam::go_on:
            break;
    }
}

TEST_F(InterruptedExport, AKillBetweenTheReplacementsIsMadeGoodByTheNextExport) {
    ASSERT_EQ(run_exporter(folder.path(), "killed"), ended_at_seam);
    // The seam is the moment that matters: the new text beside the old chunks, and the
    // temporary files of the half-done set beside them.
    ASSERT_EQ(file_contents("object.asc"), "killed text");
    ASSERT_EQ(file_contents("object.3ds"), "old chunks");
    ASSERT_GT(names_in(folder.path()).size(), the_pair.size());

    ASSERT_TRUE(export_pair_of("next"));
    expect_only_the_pair_of("next", folder.path());
}

// The second exporter is killed at the seam too, after it finished the first's set: what is
// on disk is the first program's pair, and the third export leaves nothing else.
TEST_F(InterruptedExport, TwoKillsInARowLeaveOneProgramsPairAfterTheNextExport) {
    ASSERT_EQ(run_exporter(folder.path(), "first"), ended_at_seam);
    ASSERT_EQ(run_exporter(folder.path(), "second"), ended_at_seam);
    EXPECT_EQ(file_contents("object.asc"), "second text");
    EXPECT_EQ(file_contents("object.3ds"), "first chunks");
    ASSERT_TRUE(export_pair_of("third"));
    expect_only_the_pair_of("third", folder.path());
}

TEST_F(InterruptedExport, TwoExportersHeldAtTheSeamTakeTurns) {
    const PROCESS_INFORMATION first = start_exporter(folder.path(), "first", AtSeam::hold);
    while (!fs::exists("held") && WaitForSingleObject(first.hProcess, 10) == WAIT_TIMEOUT) {
    }
    ASSERT_TRUE(fs::exists("held")) << "the first exporter ended before the seam";
    // The second waits for the first's turn to end, with the first held among its moves.
    const PROCESS_INFORMATION second = start_exporter(folder.path(), "second", AtSeam::go_on);
    EXPECT_EQ(WaitForSingleObject(second.hProcess, 200), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the second exporter did not wait for its turn";
    CloseHandle(CreateFileA("go", GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_EQ(exit_code_of(first), 0u);
    EXPECT_EQ(exit_code_of(second), 0u);
    fs::remove("held");
    fs::remove("go");
    expect_only_the_pair_of("second", folder.path());
}

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == exporter_argument) {
        for (int seam = 0; seam < 3; ++seam) {
            if (std::string(argv[3]) == at_seam_names[seam]) at_seam = static_cast<AtSeam>(seam);
        }
        return export_pair_of(argv[2]) ? 0 : 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
