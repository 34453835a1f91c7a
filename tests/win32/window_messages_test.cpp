// What the Win32 window procedure hands to the program, and what it leaves to the system.
#include "platform/win32/window_messages.h"

#include <gtest/gtest.h>

#include "support/case_names.h"

namespace {

// An empty expected means that the program is told nothing; default_handling says whether the
// system's own procedure is still to run. The two are separate: mouse messages are handed on and
// also left to the system, while key presses and destruction are only handed on.
struct MessageCase {
    const char* what;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    std::optional<Message> expected;
    bool default_handling;
};

// A client position packed as the system packs it: x in the low, y in the high 16 bits.
LPARAM position(int x, int y) { return static_cast<LPARAM>((static_cast<DWORD>(y) & 0xFFFF) << 16 | (x & 0xFFFF)); }

// Signed 16-bit coordinates let a position outside the client area be negative: position(-3, -40)
// packs to 0xFFD8FFFD, which must come back as -3 and -40, not as 65533 and 65496.
Message at(MessageKind kind, std::int16_t x, std::int16_t y) { return Message{.kind = kind, .x = x, .y = y}; }

// Keys without a command and auto-repeats (bit 30 of lparam set) still arrive as key_down.
// WM_CLOSE gives no message because the system's default handling destroys the window, and the
// WM_DESTROY that follows is what the program hears of.
const MessageCase message_cases[] = {
    {"space key down", WM_KEYDOWN, VK_SPACE, 0, Message{.kind = MessageKind::key_down, .key = vk_space}, false},
    {"keypad plus key down", WM_KEYDOWN, VK_ADD, 0, Message{.kind = MessageKind::key_down, .key = vk_add}, false},
    {"F8 key down", WM_KEYDOWN, VK_F8, 0, Message{.kind = MessageKind::key_down, .key = vk_f8}, false},
    {"shift key down without a command", WM_KEYDOWN, VK_SHIFT, 0,
     Message{.kind = MessageKind::key_down, .key = VK_SHIFT}, false},
    {"auto repeat key down", WM_KEYDOWN, VK_TAB, 0x40000001, Message{.kind = MessageKind::key_down, .key = vk_tab},
     false},
    {"left button down on the panel", WM_LBUTTONDOWN, MK_LBUTTON, position(520, 250),
     at(MessageKind::left_button_down, 520, 250), true},
    {"mouse move left of and above the client area", WM_MOUSEMOVE, MK_LBUTTON, position(-3, -40),
     at(MessageKind::mouse_move, -3, -40), true},
    {"mouse move at the bottom right pixel", WM_MOUSEMOVE, 0, position(899, 629), at(MessageKind::mouse_move, 899, 629),
     true},
    {"left button up", WM_LBUTTONUP, 0, position(600, 400), at(MessageKind::left_button_up, 600, 400), true},
    {"window destroyed", WM_DESTROY, 0, 0, Message{.kind = MessageKind::destroy}, false},
    {"key up", WM_KEYUP, VK_SPACE, 0, std::nullopt, true},
    {"character of a key", WM_CHAR, ' ', 0, std::nullopt, true},
    {"repaint", WM_PAINT, 0, 0, std::nullopt, true},
    {"close button", WM_CLOSE, 0, 0, std::nullopt, true},
    {"right button down", WM_RBUTTONDOWN, MK_RBUTTON, position(10, 10), std::nullopt, true},
};

class WindowMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(WindowMessage, IsHandedOnAsTheProgramExpects) {
    const MessageCase& c = GetParam();
    const WindowMessageHandling handling = handle_window_message(c.message, c.wparam, c.lparam);
    EXPECT_EQ(handling.default_handling, c.default_handling);
    // Ends the case if just one side has a message, so the comparisons below do not read an empty
    // optional.
    ASSERT_EQ(handling.message.has_value(), c.expected.has_value());
    if (!c.expected) return;
    EXPECT_EQ(handling.message->kind, c.expected->kind);
    EXPECT_EQ(handling.message->key, c.expected->key);
    EXPECT_EQ(handling.message->x, c.expected->x);
    EXPECT_EQ(handling.message->y, c.expected->y);
}

INSTANTIATE_TEST_SUITE_P(Messages, WindowMessage, testing::ValuesIn(message_cases), CaseNameFromWhat{});

// The platform's virtual-key codes are the program's own.
TEST(VirtualKeys, AreTheSystemsCodes) {
    // A key_down message carries wparam as its key, untranslated, so a constant that differed from
    // the system's code would not match the key pressed.
    EXPECT_EQ(vk_tab, VK_TAB);
    EXPECT_EQ(vk_escape, VK_ESCAPE);
    EXPECT_EQ(vk_space, VK_SPACE);
    EXPECT_EQ(vk_add, VK_ADD);
    EXPECT_EQ(vk_subtract, VK_SUBTRACT);
    EXPECT_EQ(vk_f1, VK_F1);
    EXPECT_EQ(vk_f9, VK_F9);
}

}  // namespace
