// F9 in a headless run: the client area saved as quoravel-NNNN.png into the current folder,
// the same picture as --dump-window gives of the frame before it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/child_program.h"
#include "support/file_contents.h"
#include "support/scratch_folder.h"

namespace {

const std::filesystem::path program = QUORAVEL_BINARY;
const std::filesystem::path sample_model = std::filesystem::path(QUORAVEL_SOURCE_DIR) / "samples/torus_knot.3ds";

struct ScreenshotCase {
    const char* what;
    std::vector<std::string> existing;  // files already in the folder
    std::string keys;                   // F9 at every iteration
    std::vector<std::string> expected;  // the screenshots saved, in order
};

class F9Screenshot : public testing::TestWithParam<ScreenshotCase> {};

TEST_P(F9Screenshot, SavesTheWindowPictureOfTheFrameBeforeIt) {
    const ScreenshotCase& c = GetParam();
    ScratchFolder folder;
    for (const std::string& name : c.existing) std::ofstream(folder.path() / name) << "kept";
    const auto frames = c.expected.size();
    std::string windows;
    for (std::size_t i = 0; i < frames; ++i) windows += (i ? "," : "") + std::to_string(i);

    const ChildProgramRun run = run_child_program(
        program,
        {"--headless", "--seed", "7", "--frames", std::to_string(frames), "--keys", c.keys, "--dump-window",
         windows, "--out", "dumps", sample_model.string()},
        folder.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;

    const std::filesystem::path where = std::filesystem::canonical(folder.path());
    std::string lines;
    for (const std::string& name : c.expected) lines += "quoravel: saved " + (where / name).string() + "\n";
    EXPECT_EQ(run.out, lines);
    for (std::size_t i = 0; i < frames; ++i) {
        char window[32];
        std::snprintf(window, sizeof window, "window-%04zu.png", i);
        const std::string saved = file_contents(folder.path() / c.expected[i]);
        EXPECT_FALSE(saved.empty()) << c.expected[i];
        EXPECT_TRUE(saved == file_contents(folder.path() / "dumps" / window)) << c.expected[i];
    }
    for (const std::string& name : c.existing) EXPECT_EQ(file_contents(folder.path() / name), "kept") << name;
}

INSTANTIATE_TEST_SUITE_P(
    HeadlessRun, F9Screenshot,
    testing::Values(ScreenshotCase{"empty folder", {}, "F9", {"quoravel-0000.png"}},
                    ScreenshotCase{"two presses take the next numbers",
                                   {},
                                   "F9 F9",
                                   {"quoravel-0000.png", "quoravel-0001.png"}},
                    ScreenshotCase{"a taken number is skipped",
                                   {"quoravel-0000.png", "quoravel-0002.png"},
                                   "F9 F9 F9",
                                   {"quoravel-0001.png", "quoravel-0003.png", "quoravel-0004.png"}}),
    CaseNameFromWhat{});

// A symbolic link that leads nowhere holds its number: the picture takes the next one and
// nothing is made where the link points.
TEST(F9Screenshot, SkipsADanglingSymbolicLinkInsteadOfFollowingIt) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder.path() / "inside");
    std::filesystem::create_directories(folder.path() / "outside");
    std::filesystem::create_symlink("../outside/x.png", folder.path() / "inside/quoravel-0000.png");
    const ChildProgramRun run = run_child_program(
        program, {"--headless", "--seed", "7", "--keys", "F9", sample_model.string()}, folder.path() / "inside");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find("quoravel-0001.png"), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "outside/x.png"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "inside/quoravel-0000.png"));
    EXPECT_FALSE(file_contents(folder.path() / "inside/quoravel-0001.png").empty());
}

// Two programs pressing F9 in one folder at the same moment, a few times over: every picture
// gets a number of its own, each said once, and no temporary file stays behind.
TEST(F9Screenshot, TwoProgramsAtOnceNeverShareANumber) {
    constexpr int presses = 6;
    std::string keys;
    for (int i = 0; i < presses; ++i) keys += i ? " F9" : "F9";
    for (int attempt = 0; attempt < 4; ++attempt) {
        ScratchFolder folder;
        std::filesystem::create_directories(folder.path() / "a");
        std::filesystem::create_directories(folder.path() / "b");
        std::vector<StartedChildProgram> started;
        for (const char* own : {"a", "b"}) {
            // Each program keeps its captured output in a folder of its own and works in the shared one.
            started.push_back(start_child_program(
                "sh",
                {"-c", "cd .. && exec \"$0\" \"$@\"", program.string(), "--headless", "--seed", "7", "--frames",
                 std::to_string(presses), "--keys", keys, sample_model.string()},
                folder.path() / own));
        }
        std::string said;
        for (const StartedChildProgram& child : started) {
            const ChildProgramRun run = finish_child_program(child, 60);
            ASSERT_EQ(run.exit_code, 0) << run.err;
            said += run.out;
        }
        const std::filesystem::path where = std::filesystem::canonical(folder.path());
        std::size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.is_directory()) continue;
            ++files;
            EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
        }
        EXPECT_EQ(files, 2u * presses);
        for (int number = 0; number < 2 * presses; ++number) {
            char name[32];
            std::snprintf(name, sizeof name, "quoravel-%04d.png", number);
            const std::string line = "quoravel: saved " + (where / name).string() + "\n";
            const auto first = said.find(line);
            EXPECT_NE(first, std::string::npos) << name << "\n" << said;
            EXPECT_EQ(said.find(line, first + 1), std::string::npos) << name;
        }
    }
}

}  // namespace
