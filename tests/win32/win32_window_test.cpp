// The Win32 window itself: its class, title and client area, the drawing that reaches it, and
// the order of its message queue. Skipped where no window can be made (Wine without a display).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/native_window.h"
#include "platform/win32/win32_platform.h"

namespace {

// Wine takes a while to show and to take down a window, so the cases share one, except the one
// that closes it.
class Win32Window : public testing::Test {
protected:
    static void SetUpTestSuite() { shared = open_window(); }
    static void TearDownTestSuite() { shared.platform.reset(); }

    void SetUp() override {
        if (!shared.platform) GTEST_SKIP() << shared.error;
        platform = static_cast<Win32Platform*>(shared.platform.get());
        window = platform->window();
    }

    static NativeWindowOpening open_window() { return open_native_window(); }

    // Every message up to the quit message, leaving out those the window procedure keeps to
    // the system.
    static std::vector<Message> messages_until_quit(Platform& from) {
        std::vector<Message> taken;
        for (int i = 0; i < 1000; ++i) {
            const Message next = from.get_message();
            if (next.kind != MessageKind::other) taken.push_back(next);
            if (next.kind == MessageKind::quit) break;
        }
        return taken;
    }
    std::vector<Message> messages_until_quit() { return messages_until_quit(*platform); }

    static inline NativeWindowOpening shared;
    Win32Platform* platform = nullptr;
    HWND window = nullptr;
};

TEST_F(Win32Window, HasItsClassTitleStylesAndA900By630ClientAreaAtTheScreensCorner) {
    char text[64] = "";
    GetClassNameA(window, text, sizeof text);
    EXPECT_STREQ(text, "plomex");
    GetWindowTextA(window, text, sizeof text);
    EXPECT_STREQ(text, "Quoravel SSE2");
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right - client.left, 900);
    EXPECT_EQ(client.bottom - client.top, 630);
    RECT outer{};
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX), WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
    EXPECT_TRUE(IsWindowVisible(window));
}

// The colour buffer is top row first: its top half must land in the upper rows of the view.
TEST_F(Win32Window, TheViewIsStretchedTopRowFirstBelowTheBlackenedTextStrip) {
    std::vector<std::uint32_t> view(900 * 600, 0xFF0000);
    std::fill(view.begin() + 900 * 300, view.end(), 0x0000FF);
    platform->stretch_image(view.data(), 900, 600, Rect{0, 0, 900, 600}, Rect{0, 30, 900, 630});
    platform->fill_rect(Rect{0, 0, 900, 30}, 0x000000);
    platform->present();
    // GetPixel answers 0x00BBGGRR.
    const HDC dc = GetDC(window);
    EXPECT_EQ(GetPixel(dc, 450, 15), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 450, 40), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 450, 600), RGB(0, 0, 255));
    ReleaseDC(window, dc);
    EXPECT_EQ(platform->client_pixels()[40 * 900 + 450], 0xFF0000u);
    EXPECT_EQ(platform->client_pixels()[600 * 900 + 450], 0x0000FFu);
}

TEST_F(Win32Window, TheQuitMessageComesAfterTheMessagesPostedBeforeIt) {
    PostMessageA(window, WM_KEYDOWN, VK_SPACE, 0);
    platform->post_quit_message(3);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(520, 250));
    const std::vector<Message> taken = messages_until_quit();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].kind, MessageKind::key_down);
    EXPECT_EQ(taken[0].key, vk_space);
    EXPECT_EQ(taken[1].kind, MessageKind::left_button_down);
    EXPECT_EQ(taken[1].x, 520);
    EXPECT_EQ(taken[1].y, 250);
    EXPECT_EQ(taken[2].kind, MessageKind::quit);
    EXPECT_EQ(taken[2].exit_code, 3);
}

TEST_F(Win32Window, PeekingLeavesTheMessageInTheQueue) {
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(platform->peek_message());
    EXPECT_TRUE(platform->peek_message());
    platform->post_quit_message(0);
    const std::vector<Message> taken = messages_until_quit();
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken[0].kind, MessageKind::key_down);
    EXPECT_EQ(taken[0].key, vk_escape);
}

TEST_F(Win32Window, ClosingTheWindowArrivesAsTheDestroyMessage) {
    // A window of its own, opened once the shared one is gone: only one is open at a time.
    shared.platform.reset();
    NativeWindowOpening own = open_window();
    ASSERT_TRUE(own.platform) << own.error;
    auto& closing = static_cast<Win32Platform&>(*own.platform);
    PostMessageA(closing.window(), WM_CLOSE, 0, 0);
    closing.post_quit_message(0);
    const std::vector<Message> taken = messages_until_quit(closing);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].kind, MessageKind::destroy);
    EXPECT_EQ(taken[1].kind, MessageKind::quit);
}

}  // namespace
