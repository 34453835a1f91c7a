// The SDL2 window on a real display (the test list runs this under xvfb-run), driven from
// outside with xdotool. Skips without a display or without xdotool.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>

#include "platform/file_dialog/run_program.h"
#include "platform/sdl/sdl_platform.h"

// After the platform's headers: Xlib defines Status as a macro.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <random>
#include <vector>

namespace {

// Holds one reference to the video system for the whole test program. The X11 and D-Bus client
// libraries behind it keep process-wide allocations until exit; unloading them between tests
// would leave those looking like leaks of ours to the leak checker.
class VideoSystemForAllTests : public ::testing::Environment {
public:
    void SetUp() override { SDL_InitSubSystem(SDL_INIT_VIDEO); }
};

const auto* const video_system =
    ::testing::AddGlobalTestEnvironment(new VideoSystemForAllTests);

class SdlWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display";
        }
        if (!run_program({"xdotool", "version"}).started) {
            GTEST_SKIP() << "xdotool is not installed";
        }
        SdlPlatformOpening opened = open_sdl_platform();
        ASSERT_NE(opened.platform, nullptr) << opened.error;
        platform_ = std::move(opened.platform);
        window_id_ = find_window();
        ASSERT_FALSE(window_id_.empty());
    }

    // The X window id of the window titled "Quoravel SSE2", once it is mapped.
    std::string find_window() {
        for (int attempt = 0; attempt < 200; ++attempt) {
            platform_->peek_message();
            const ProgramRun run =
                run_program({"xdotool", "search", "--onlyvisible", "--name", "^Quoravel SSE2$"});
            if (run.exit_status == 0 && !run.output.empty()) {
                return run.output.substr(0, run.output.find('\n'));
            }
            SDL_Delay(10);
        }
        return "";
    }

    void xdotool(const std::vector<std::string>& arguments) {
        std::vector<std::string> command{"xdotool"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const ProgramRun run = run_program(command);
        ASSERT_EQ(run.exit_status, 0) << run.error;
    }

    // Takes messages, one per get_message as the main loop does, until done says so or a
    // generous number of empty polls has passed.
    std::vector<Message> take_until(const std::function<bool(const Message&)>& done) {
        std::vector<Message> taken;
        for (int empty = 0; empty < 500;) {
            if (!platform_->peek_message()) {
                ++empty;
                SDL_Delay(5);
                continue;
            }
            taken.push_back(platform_->get_message());
            if (done(taken.back())) {
                break;
            }
        }
        return taken;
    }

    static bool is_key(const Message& m, std::uint32_t key) {
        return m.kind == MessageKind::key_down && m.key == key;
    }

    std::unique_ptr<SdlPlatform> platform_;
    std::string window_id_;
};

TEST_F(SdlWindow, ClientAreaIs900By630AtTheOrigin) {
    const ProgramRun run = run_program({"xdotool", "getwindowgeometry", window_id_});
    ASSERT_EQ(run.exit_status, 0);
    EXPECT_NE(run.output.find("Position: 0,0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Geometry: 900x630"), std::string::npos) << run.output;
}

TEST_F(SdlWindow, KeysArriveAsVirtualKeyCodesAndOthersNot) {
    xdotool({"mousemove", "100", "100"});
    xdotool({"windowfocus", window_id_});
    xdotool({"key", "space", "a", "Tab", "F1", "F8", "KP_Add", "KP_Subtract", "plus", "Escape"});

    std::vector<std::uint32_t> keys;
    for (const Message& m : take_until([](const Message& m) { return is_key(m, vk_escape); })) {
        if (m.kind == MessageKind::key_down) {
            keys.push_back(m.key);
        }
    }
    const std::vector<std::uint32_t> expected = {0x20, 0x09, 0x70, 0x77, 0x6B, 0x6D, 0x1B};
    EXPECT_EQ(keys, expected);
}

TEST_F(SdlWindow, LeftButtonDragInsideTheWindow) {
    xdotool({"mousemove", "600", "300", "mousedown", "1", "mousemove", "610", "320", "mouseup",
             "1"});
    const auto taken =
        take_until([](const Message& m) { return m.kind == MessageKind::left_button_up; });
    ASSERT_FALSE(taken.empty());
    const Message& up = taken.back();
    EXPECT_EQ(up.kind, MessageKind::left_button_up);
    EXPECT_EQ(up.x, 610);
    EXPECT_EQ(up.y, 320);
    bool saw_down = false;
    for (const Message& m : taken) {
        if (m.kind == MessageKind::left_button_down) {
            saw_down = true;
            EXPECT_EQ(m.x, 600);
            EXPECT_EQ(m.y, 300);
        }
    }
    EXPECT_TRUE(saw_down);
}

TEST_F(SdlWindow, ReleaseOutsideTheWindowIsNotSeen) {
    xdotool({"mousemove", "890", "600", "mousedown", "1", "mousemove", "1100", "800", "mouseup",
             "1"});
    xdotool({"windowfocus", window_id_});
    xdotool({"key", "F8"});
    bool saw_down = false;
    for (const Message& m : take_until([](const Message& m) { return is_key(m, vk_f8); })) {
        saw_down = saw_down || m.kind == MessageKind::left_button_down;
        EXPECT_NE(m.kind, MessageKind::left_button_up);
        if (m.kind == MessageKind::mouse_move) {
            EXPECT_LT(m.x, 900);
            EXPECT_LT(m.y, 630);
        }
    }
    EXPECT_TRUE(saw_down);
}

TEST_F(SdlWindow, QuitComesFirstAndDropsQueuedInput) {
    xdotool({"mousemove", "100", "100"});
    xdotool({"windowfocus", window_id_});
    xdotool({"key", "space", "space", "Tab"});
    // Wait for the first key, so that the rest are queued behind it.
    take_until([](const Message& m) { return is_key(m, vk_space); });
    platform_->post_quit_message(0);
    ASSERT_TRUE(platform_->peek_message());
    const Message quit = platform_->get_message();
    EXPECT_EQ(quit.kind, MessageKind::quit);
    EXPECT_EQ(quit.exit_code, 0);
    for (const Message& m : take_until([](const Message&) { return false; })) {
        EXPECT_NE(m.kind, MessageKind::key_down) << m.key;
    }
}

TEST_F(SdlWindow, PresentShowsTheClientImage) {
    platform_->fill_rect({0, 0, 900, 30}, 0x000000);
    platform_->text_out(10, 10, "Gouraud Shading");
    platform_->present();
    EXPECT_EQ(platform_->client_image().pixel(0, 0), 0x000000u);
    EXPECT_EQ(platform_->client_image().pixel(0, 40), 0xC8C8C8u);
}

TEST_F(SdlWindow, ClientImageKeepsWhatEarlierFramesDrewAcrossPresents) {
    // The editor layout leaves columns 500 to 899 of rows 30 to 229 to the frames before it.
    platform_->fill_rect({500, 30, 400, 200}, 0x336699);
    platform_->present();
    platform_->fill_rect({0, 30, 500, 600}, 0x000000);
    platform_->present();
    platform_->present();
    EXPECT_EQ(platform_->client_image().pixel(899, 229), 0x336699u);
    EXPECT_EQ(platform_->client_image().pixel(499, 629), 0x000000u);
    EXPECT_EQ(platform_->client_pixels()[0], 0xC8C8C8u);
}

// The client area as the X server shows it, 0x00RRGGBB row by row; empty if it cannot be read.
std::vector<std::uint32_t> shown_pixels(Display* display, ::Window window) {
    XImage* image = XGetImage(display, window, 0, 0, client_width, client_height, AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < client_height; ++y) {
        for (int x = 0; x < client_width; ++x) {
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
        }
    }
    XDestroyImage(image);
    return pixels;
}

TEST_F(SdlWindow, TheServerShowsEveryPixelOfTheLastPresentedImage) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const auto window = static_cast<::Window>(std::stoul(window_id_));
    std::mt19937 random(11);
    std::vector<std::uint32_t> view(900 * 600);
    // Each picture is drawn right after the one before was handed over, while the server may
    // still be reading that one.
    for (int picture = 0; picture < 3; ++picture) {
        for (std::uint32_t& p : view) p = static_cast<std::uint32_t>(random());
        platform_->stretch_image(view.data(), 900, 600, {0, 0, 900, 600}, {0, 30, 900, 630});
        platform_->fill_rect({0, 0, 900, 30}, 0x102030 * static_cast<std::uint32_t>(picture));
        platform_->text_out(10, 10, "Gouraud Shading");
        platform_->present();
    }
    const std::vector<std::uint32_t> presented(platform_->client_pixels().begin(),
                                               platform_->client_pixels().end());
    std::vector<std::uint32_t> shown;
    for (int attempt = 0; attempt < 200 && shown != presented; ++attempt) {
        platform_->peek_message();
        SDL_Delay(10);
        shown = shown_pixels(display, window);
    }
    XCloseDisplay(display);
    ASSERT_EQ(shown.size(), presented.size());
    EXPECT_TRUE(shown == presented);
}

}  // namespace
