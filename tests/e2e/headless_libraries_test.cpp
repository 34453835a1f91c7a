// The runs without a window start without the window's libraries: a headless run, the sheet and
// the bench load no window-system, audio, D-Bus or OpenGL library. The dynamic linker names
// every library it loads, linked or opened at run time, when LD_DEBUG asks it to.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/child_program.h"
#include "support/scratch_folder.h"

namespace {

const std::string program = QUORAVEL_BINARY;
const std::string sample_model = std::string(QUORAVEL_SOURCE_DIR) + "/samples/torus_knot.3ds";

// The libraries that the window module brings with SDL.
bool is_window_library(const std::string& name) {
    constexpr std::array prefixes = {"libSDL",   "libX",      "libxcb",    "libwayland", "libxkbcommon", "libdecor",
                                     "libasound", "libpulse", "libdbus",   "libGL",      "libEGL",       "libgbm",
                                     "libdrm",   "libLLVM",   "quoravel-window"};
    for (const char* prefix : prefixes) {
        if (name.starts_with(prefix)) return true;
    }
    return false;
}

// The names in the dynamic linker's "file=NAME [namespace];" lines.
std::vector<std::string> loaded_libraries(const std::string& linker_log) {
    std::vector<std::string> names;
    for (auto at = linker_log.find("file="); at != std::string::npos; at = linker_log.find("file=", at + 1)) {
        const auto start = at + 5;
        std::string name = linker_log.substr(start, linker_log.find(' ', start) - start);
        name = name.substr(name.rfind('/') + 1);
        names.push_back(name);
    }
    return names;
}

struct WindowlessCase {
    const char* what;
    std::vector<std::string> arguments;
};

class WindowlessRun : public testing::TestWithParam<WindowlessCase> {};

}  // namespace

TEST_P(WindowlessRun, LoadsNoWindowSystemAudioOrGlLibrary) {
    ScratchFolder folder;
    std::vector<std::string> arguments = {"LD_DEBUG=files", program};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const ChildProgramRun run = run_child_program("env", arguments, folder.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> libraries = loaded_libraries(run.err);
    EXPECT_NE(std::find(libraries.begin(), libraries.end(), "libpng16.so.16"), libraries.end()) << run.err;
    for (const std::string& library : libraries) EXPECT_FALSE(is_window_library(library)) << library;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, WindowlessRun,
    testing::Values(WindowlessCase{"headless", {"--headless", "--frames", "1", sample_model}},
                    WindowlessCase{"sheet", {"sheet", "--frame", "0", "--out", "sheet.png", sample_model}},
                    WindowlessCase{"bench", {"bench", "--frames", "1", "--modes", "1", sample_model}}),
    CaseNameFromWhat());
