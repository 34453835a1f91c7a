// Which SDL events become which messages; no display needed.
#include "platform/sdl/sdl_event_translation.h"

#include <gtest/gtest.h>

namespace {

// Any value but 0 will do, since a window id of 0 is used below for an event that belongs to no
// window.
constexpr std::uint32_t our_window = 7;

SDL_Event key_down(SDL_Scancode scancode, bool repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = our_window;
    e.key.repeat = repeat ? 1 : 0;
    // Only the scancode is filled in and the key symbol stays zero, so the translation has to go
    // by the physical key and not by the layout.
    e.key.keysym.scancode = scancode;
    return e;
}

// Here which is the mouse button and goes into SDL's button field; SDL's own field named which,
// the mouse's id, stays zero.
SDL_Event button(std::uint32_t type, std::uint8_t which, std::uint32_t window, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(SdlKeyTable, MapsTheProgramsKeysToTheirVirtualKeyCodes) {
    struct Case {
        SDL_Scancode scancode;
        std::uint32_t key;
    };
    // The plus and minus come from the keypad's scancodes, and the expected codes are plain
    // numbers, independent of the vk_ constants.
    const Case cases[] = {
        {SDL_SCANCODE_SPACE, 0x20},   {SDL_SCANCODE_TAB, 0x09},    {SDL_SCANCODE_F1, 0x70},
        {SDL_SCANCODE_F2, 0x71},      {SDL_SCANCODE_F3, 0x72},     {SDL_SCANCODE_F4, 0x73},
        {SDL_SCANCODE_F5, 0x74},      {SDL_SCANCODE_F6, 0x75},     {SDL_SCANCODE_F7, 0x76},
        {SDL_SCANCODE_F8, 0x77},      {SDL_SCANCODE_KP_PLUS, 0x6B}, {SDL_SCANCODE_KP_MINUS, 0x6D},
        {SDL_SCANCODE_F9, 0x78},      {SDL_SCANCODE_ESCAPE, 0x1B},
    };
    for (const Case& c : cases) {
        // A held key's repeats must come through exactly like the first press, so both forms are
        // expected to give the same message.
        for (bool repeat : {false, true}) {
            const auto m = translate_event(key_down(c.scancode, repeat), our_window);
            ASSERT_TRUE(m.has_value()) << SDL_GetScancodeName(c.scancode);
            EXPECT_EQ(m->kind, MessageKind::key_down);
            EXPECT_EQ(m->key, c.key) << SDL_GetScancodeName(c.scancode);
        }
    }
}

TEST(SdlKeyTable, OtherKeysAreNotDelivered) {
    // The main keyboard's plus and minus are not the keypad's.
    for (SDL_Scancode s : {SDL_SCANCODE_A, SDL_SCANCODE_EQUALS, SDL_SCANCODE_MINUS,
                           SDL_SCANCODE_F10, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}) {
        // F10 follows directly on the mapped F1 to F9, and the keypad's Enter lies beside its
        // mapped plus and minus, so a table that maps whole ranges would fail here.
        EXPECT_FALSE(translate_event(key_down(s, false), our_window).has_value())
            << SDL_GetScancodeName(s);
    }
}

TEST(SdlEvents, LeftButtonAndMotionCarryClientCoordinates) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = our_window;
    // (899, 629) is the last pixel of a 900 by 630 client area, and (0, 0) in the cases below is
    // the first, so both corners must pass unchanged.
    move.motion.x = 899;
    move.motion.y = 629;
    struct Case {
        SDL_Event event;
        MessageKind kind;
        std::int16_t x, y;
    };
    const Case cases[] = {
        {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, our_window, 512, 240),
         MessageKind::left_button_down, 512, 240},
        {button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, our_window, 0, 0),
         MessageKind::left_button_up, 0, 0},
        {move, MessageKind::mouse_move, 899, 629},
    };
    for (const Case& c : cases) {
        const auto m = translate_event(c.event, our_window);
        // Stops the test before an absent message is dereferenced.
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->kind, c.kind);
        EXPECT_EQ(m->x, c.x);
        EXPECT_EQ(m->y, c.y);
    }
}

TEST(SdlEvents, OtherButtonsAndReleasesOutsideTheWindowAreNotDelivered) {
    // The first two events have the right window but the wrong button. The third has the right
    // button but window 0, so each is refused for a single reason.
    const SDL_Event ignored[] = {
        button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, our_window, 10, 10),
        button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, our_window, 10, 10),
        // A release with the pointer outside every window belongs to none.
        button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 899, 629),
    };
    for (const SDL_Event& e : ignored) {
        EXPECT_FALSE(translate_event(e, our_window).has_value()) << e.type;
    }
}

TEST(SdlEvents, ClosingTheWindowIsTheDestroyMessage) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = our_window;
    // SDL reports many window changes under one event type, and this second field tells them
    // apart.
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    const auto m = translate_event(close, our_window);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->kind, MessageKind::destroy);

    // Only the inner event changes, so a translation that looked at the outer type alone would
    // wrongly destroy the window when it is moved.
    close.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_FALSE(translate_event(close, our_window).has_value());
}

}  // namespace
