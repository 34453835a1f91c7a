// --overlay writes into the right part of the text strip only, and only when asked for: the
// frames stay as they are, and the window picture differs only beside the mode name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/timing_overlay.h"
#include "platform/platform.h"
#include "support/child_program.h"
#include "support/file_contents.h"
#include "support/frame_png_files.h"
#include "support/scratch_folder.h"

namespace {

const std::filesystem::path program = QUORAVEL_BINARY;
const std::filesystem::path sample_model = std::filesystem::path(QUORAVEL_SOURCE_DIR) / "samples/torus_knot.3ds";

struct Dumps {
    std::string frame;
    std::vector<std::uint32_t> window;
};

// Iteration 2 of a run that changes mode after iteration 0, with and without the overlay.
Dumps dumps_of(const std::filesystem::path& folder, const std::string& name, bool overlay) {
    const std::filesystem::path out = folder / name;
    std::vector<std::string> arguments = {"--headless", "--seed", "3", "--frames", "3", "--keys", "SPACE",
                                          "--dump", "2", "--dump-window", "2", "--out", out.string()};
    if (overlay) arguments.push_back("--overlay");
    arguments.push_back(sample_model.string());
    const ChildProgramRun run = run_child_program(program, arguments, folder);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    FramePngRead window = read_frame_png(out / "window-0002.png", client_width, client_height);
    EXPECT_TRUE(window.error.empty()) << window.error;
    return {file_contents(out / "frame-0002.bgra"), std::move(window.pixels)};
}

bool beside_the_name(int x, int y) { return y >= 10 && y < 26 && x >= overlay_x; }

TEST(TimingOverlay, ChangesOnlyTheStripBesideTheModeNameAndOnlyWhenAsked) {
    ScratchFolder folder;
    const Dumps plain = dumps_of(folder.path(), "plain", false);
    const Dumps again = dumps_of(folder.path(), "again", false);
    const Dumps overlaid = dumps_of(folder.path(), "overlaid", true);
    ASSERT_EQ(plain.window.size(), static_cast<std::size_t>(client_width) * client_height);
    ASSERT_EQ(overlaid.window.size(), plain.window.size());
    EXPECT_TRUE(again.window == plain.window);
    EXPECT_TRUE(overlaid.frame == plain.frame);

    int changed_beside = 0;
    for (int y = 0; y < client_height; ++y) {
        for (int x = 0; x < client_width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * client_width + x;
            // The PNG keeps red, green and blue.
            const bool changed = (overlaid.window[i] & 0xFFFFFF) != (plain.window[i] & 0xFFFFFF);
            if (beside_the_name(x, y)) {
                changed_beside += changed;
            } else {
                ASSERT_FALSE(changed) << "pixel (" << x << ", " << y << ")";
            }
        }
    }
    // The text's white cells over the strip's black.
    EXPECT_GT(changed_beside, 1000);
}

}  // namespace
