// --mode, --object, --projection, --texture, --height and --trail against the key presses they
// stand for: a run started in a state dumps the frame that the keys lead to, byte for byte.
//
// Which frames are compared: the key run takes one key per iteration, after that iteration's
// frame, so with k keys its state is reached for iteration k, drawn with frame_counter k. The
// started run is in that state from iteration 0 on; its iteration k has the same counter and
// the same state, and that pair of frames is compared. The key run's earlier frames were drawn
// in other states, which leaves nothing behind: every frame clears the colour and depth
// buffers. The trail is the exception, as its frames fade the one before; so it is compared
// alone, where its one key F1 is taken after frame 0, drawn without the trail, and the started
// run's frame 0 fades the cleared, black buffer, which stays black.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/frame_dump.h"
#include "pipeline/render_modes.h"
#include "support/case_names.h"
#include "support/child_program.h"
#include "support/file_contents.h"
#include "support/scratch_folder.h"

namespace {

const std::filesystem::path program = QUORAVEL_BINARY;
const std::filesystem::path sample_model = std::filesystem::path(QUORAVEL_SOURCE_DIR) / "samples/torus_knot.3ds";

struct StartCase {
    std::string what;
    std::vector<std::string> options;
    std::vector<std::string> keys;
};

std::vector<std::string> repeated(const std::string& key, int count) { return std::vector<std::string>(count, key); }

std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Mode 8 (bump and texture mapping) shows the projection, the texture and the heights at once.
const std::vector<std::string> to_mode_8 = repeated("SPACE", 5);

std::vector<StartCase> start_cases() {
    std::vector<StartCase> cases;
    for (int mode = 0; mode < render_mode_count; ++mode) {
        const int presses = (mode - static_cast<int>(initial_render_mode) + render_mode_count) % render_mode_count;
        cases.push_back({"mode " + std::to_string(mode), {"--mode", std::to_string(mode)}, repeated("SPACE", presses)});
    }
    for (int object = 0; object < 5; ++object) {
        cases.push_back({"object " + std::to_string(object), {"--object", std::to_string(object)}, repeated("F2", object)});
    }
    for (int projection = 0; projection < 4; ++projection) {
        cases.push_back({"projection " + std::to_string(projection) + " in mode 8",
                         {"--mode", "8", "--projection", std::to_string(projection)},
                         joined(to_mode_8, repeated("F5", projection))});
    }
    cases.push_back({"texture stripes in mode 8", {"--mode", "8", "--texture", "stripes"}, to_mode_8});
    cases.push_back({"texture logo in mode 8", {"--mode", "8", "--texture", "logo"}, joined(to_mode_8, {"F7"})});
    cases.push_back({"height noise in mode 8", {"--mode", "8", "--height", "noise"}, to_mode_8});
    cases.push_back({"height texture in mode 8", {"--mode", "8", "--height", "texture"}, joined(to_mode_8, {"F6"})});
    cases.push_back({"trail", {"--trail"}, {"F1"}});
    // All but the trail together, in the order start-up presses their keys.
    cases.push_back({"every setting but the trail",
                     {"--height", "texture", "--texture", "logo", "--projection", "3", "--object", "2", "--mode", "8"},
                     joined(joined(joined(to_mode_8, {"F2", "F2"}), repeated("F5", 3)), {"F7", "F6"})});
    return cases;
}

class StartSetting : public testing::TestWithParam<StartCase> {};

// The frame of the iteration as a headless run with these arguments dumps it.
std::string dumped_frame(const std::filesystem::path& folder, const std::string& name, std::vector<std::string> arguments,
                         std::size_t iteration) {
    const std::filesystem::path out = folder / name;
    arguments = joined({"--headless", "--seed", "7", "--frames", std::to_string(iteration + 1), "--dump",
                        std::to_string(iteration), "--out", out.string()},
                       arguments);
    arguments.push_back(sample_model.string());
    const ChildProgramRun run = run_child_program(program, arguments, folder);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return file_contents(out / frame_dump_name(iteration));
}

TEST_P(StartSetting, DrawsTheFrameItsKeysLeadTo) {
    const StartCase& c = GetParam();
    ScratchFolder folder;
    std::string keys;
    for (const std::string& key : c.keys) keys += (keys.empty() ? "" : " ") + key;
    const std::size_t reached = c.keys.size();
    const std::string started = dumped_frame(folder.path(), "started", c.options, reached);
    const std::string pressed = dumped_frame(folder.path(), "pressed", {"--keys", keys}, reached);
    ASSERT_EQ(started.size(), std::size_t{900} * 600 * 4);
    EXPECT_TRUE(started == pressed);
}

INSTANTIATE_TEST_SUITE_P(StartSettings, StartSetting, testing::ValuesIn(start_cases()), CaseNameFromWhat());

}  // namespace
