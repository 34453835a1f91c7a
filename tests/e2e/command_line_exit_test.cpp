// What the program says and which exit code it ends with, for command lines a user may type:
// 0 for success, 1 for a failure, 2 for a command line it cannot use. Each text must appear
// exactly once, so a message printed twice, or a second usage block, fails as well.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/child_program.h"
#include "support/scratch_folder.h"

namespace {

const std::filesystem::path program = QUORAVEL_BINARY;
const std::string sample_model =
    (std::filesystem::path(QUORAVEL_SOURCE_DIR) / "samples/torus_knot.3ds").string();

enum class Stream { out, err };

struct ExitCase {
    const char* what;
    std::vector<std::string> arguments;  // "EMPTY" and "MISSING" stand for files of the test's folder
    int exit_code;
    // The stream in which text has to appear exactly once. The other is not searched, only printed
    // when a check fails.
    Stream stream;
    std::string text;
    // Set for the cases that would otherwise open a window wherever the tests run on a desktop.
    bool without_display = false;
};

// Resumes one character after each match, so overlapping matches count: "aa" occurs twice in
// "aaa". An empty needle matches at each position and at the end, which gives the length plus one.
std::size_t occurrences(const std::string& haystack, const std::string& needle) {
    std::size_t count = 0;
    for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++count;
    return count;
}

class ProgramExit : public testing::TestWithParam<ExitCase> {
protected:
    // Builds the real arguments and runs the program in the scratch folder. The stream that writes
    // empty.asc is a temporary, closed at the end of its statement, so the child finds the
    // complete file. missing.3ds is never created.
    ChildProgramRun run() {
        // Text without a single number: the ASC reader finds no vertex in it.
        std::ofstream(folder.path() / "empty.asc") << "nothing to see here\n";
        std::vector<std::string> arguments;
        for (const std::string& word : GetParam().arguments) {
            // The table of cases is built before any fixture exists, so it cannot hold paths in
            // the scratch folder. The placeholders are replaced here, once the folder is there.
            if (word == "EMPTY") {
                arguments.push_back((folder.path() / "empty.asc").string());
            } else if (word == "MISSING") {
                arguments.push_back((folder.path() / "missing.3ds").string());
            } else {
                arguments.push_back(word);
            }
        }
        if (!GetParam().without_display) return run_child_program(program, arguments, folder.path());
        // env -u removes a variable for the child alone and leaves the test's own environment as
        // it is. The program's path has to follow these options and precede its arguments, which
        // is why everything is inserted at the front.
        arguments.insert(arguments.begin(), {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", program.string()});
        return run_child_program("env", arguments, folder.path());
    }

    // GoogleTest makes a new fixture for each case, so no case sees files left by another.
    ScratchFolder folder;
};

}  // namespace

TEST_P(ProgramExit, EndsWithItsCodeAndSaysSoOnce) {
    const ExitCase& c = GetParam();
    const ChildProgramRun result = run();
    EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
    // A text on the wrong stream counts as missing: help and results belong on stdout, complaints
    // on stderr.
    const std::string& said = c.stream == Stream::out ? result.out : result.err;
    EXPECT_EQ(occurrences(said, c.text), 1u) << "out:\n" << result.out << "err:\n" << result.err;
}

// The cases expecting code 2 without --headless keep the display, so the program has to refuse the
// command line before it opens a window. For the seed, 70000 lies above 65535, the largest 16-bit
// value, and the whole message is compared, including the range and the quoted input.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ProgramExit,
    testing::Values(
        ExitCase{"help has one usage block", {"--help"}, 0, Stream::out, "Usage:"},
        ExitCase{"help lists the options", {"--help"}, 0, Stream::out, "--dump-window TEXT"},
        ExitCase{"help lists the keypad keys", {"--help"}, 0, Stream::out, "F3, keypad +"},
        ExitCase{"help lists the editor mouse", {"--help"}, 0, Stream::out, "drag the"},
        ExitCase{"help tells the exit codes", {"--help"}, 0, Stream::out, "2 a command line it cannot use"},
        ExitCase{"version", {"--version"}, 0, Stream::out, "quoravel (Quoravel SSE2) 1.0"},
        ExitCase{"unknown option", {"--bogus", sample_model}, 2, Stream::err, "--bogus"},
        ExitCase{"two models", {sample_model, "second.3ds"}, 2, Stream::err, "second.3ds"},
        ExitCase{"headless option in the window", {"--frames", "3", sample_model}, 2, Stream::err,
                 "--frames requires --headless"},
        ExitCase{"fps headless", {"--headless", "--fps", sample_model}, 2, Stream::err, "--fps"},
        ExitCase{"seed without a value", {"--seed"}, 2, Stream::err, "--seed"},
        ExitCase{"seed out of range", {"--seed", "70000", sample_model}, 2, Stream::err,
                 "--seed: expected a whole number from 0 to 65535, got \"70000\""},
        ExitCase{"negative frames", {"--headless", "--frames", "-1", sample_model}, 2, Stream::err, "\"-1\""},
        ExitCase{"unknown key", {"--headless", "--keys", "JUMP", sample_model}, 2, Stream::err, "JUMP"},
        ExitCase{"headless without a model", {"--headless"}, 2, Stream::err, "needs a MODEL"},
        ExitCase{"headless missing model", {"--headless", "MISSING"}, 1, Stream::err,
                 "Not an 3d object file or read error."},
        ExitCase{"headless file without a mesh", {"--headless", "EMPTY"}, 1, Stream::err, "holds no mesh"},
        ExitCase{"headless success", {"--headless", "--stats", sample_model}, 0, Stream::out, "vertex_count="},
        ExitCase{"window without a display", {sample_model}, 1, Stream::err, "quoravel --headless MODEL", true},
        ExitCase{"window without a display names the cause", {sample_model}, 1, Stream::err,
                 "DISPLAY is not set", true}),
    CaseNameFromWhat());
