// The program in a real window: it appears with its title and a 900 x 630 client area, SPACE
// changes the mode name in the text strip, and ESC ends it with exit code 0.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/child_program.h"
#include "support/scratch_folder.h"

namespace {

const std::filesystem::path program = QUORAVEL_BINARY;
const std::filesystem::path sample_model = std::filesystem::path(QUORAVEL_SOURCE_DIR) / "samples/torus_knot.3ds";

// Tries the check every 50 ms until it holds or the seconds have passed. A bounded wait for
// the window system, not a measurement.
template <typename Check>
bool eventually(int seconds, Check check) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!check()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::optional<Window> find_window(const std::filesystem::path& folder) {
    const ChildProgramRun search =
        run_child_program("xdotool", {"search", "--name", "^Quoravel SSE2$"}, folder);
    if (search.exit_code != 0 || search.out.empty()) return std::nullopt;
    return static_cast<Window>(std::stoul(search.out));
}

// The 900 x 30 text strip as the X server shows it.
std::vector<unsigned long> strip_pixels(Display* display, Window window) {
    XImage* image = XGetImage(display, window, 0, 0, 900, 30, AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<unsigned long> pixels;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 900; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    }
    XDestroyImage(image);
    return pixels;
}

bool shows_text(const std::vector<unsigned long>& strip) {
    // Black glyph pixels on the name's white cells.
    return std::count(strip.begin(), strip.end(), 0x000000ul) > 0 &&
           std::count(strip.begin(), strip.end(), 0xFFFFFFul) > 0;
}

}  // namespace

TEST(Window, AppearsAnswersSpaceAndEndsOnEscape) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run through xvfb-run)";
    ScratchFolder folder;
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);

    StartedChildProgram started =
        start_child_program(program, {sample_model.string()}, folder.path());
    std::optional<Window> window;
    ASSERT_TRUE(eventually(20, [&] { return (window = find_window(folder.path())).has_value(); }))
        << "no window titled \"Quoravel SSE2\"";

    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(display, *window, &attributes));
    EXPECT_EQ(attributes.width, 900);
    EXPECT_EQ(attributes.height, 630);

    std::vector<unsigned long> before;
    ASSERT_TRUE(eventually(20, [&] { return shows_text(before = strip_pixels(display, *window)); }))
        << "the mode name never appeared";

    const std::string id = std::to_string(*window);
    run_child_program("xdotool", {"windowfocus", "--sync", id}, folder.path());
    run_child_program("xdotool", {"key", "--clearmodifiers", "space"}, folder.path());
    std::vector<unsigned long> after;
    EXPECT_TRUE(eventually(20, [&] {
        after = strip_pixels(display, *window);
        return shows_text(after) && after != before;
    })) << "SPACE did not change the mode name";

    run_child_program("xdotool", {"key", "--clearmodifiers", "Escape"}, folder.path());
    const ChildProgramRun ended = finish_child_program(started, 20);
    EXPECT_EQ(ended.exit_code, 0) << ended.err;
    XCloseDisplay(display);
}
