// The headless backend: its input tokens, its message order and its quit handling.
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

namespace {

// Turns a token script into a platform that will play it. EXPECT, unlike ASSERT, does not stop the
// test, so a script with a bad token is reported here and the test still goes on, with a platform
// that has no input to give.
HeadlessPlatform scripted(const std::vector<std::string>& tokens) {
    InputParse parsed = parse_input_tokens(tokens);
    EXPECT_EQ(parsed.error, "");
    return HeadlessPlatform(std::move(parsed.input));
}

TEST(InputTokens, KeyTokensGiveTheirVirtualKeyCodes) {
    struct Case {
        const char* token;
        std::uint32_t key;
    };
    // The codes are spelled as numbers and not as vk_ constants, so a constant with a wrong value
    // fails here instead of agreeing with itself.
    const Case cases[] = {
        {"SPACE", 0x20}, {"TAB", 0x09}, {"F1", 0x70}, {"F2", 0x71},       {"F3", 0x72},
        {"F4", 0x73},    {"F5", 0x74},  {"F6", 0x75}, {"F7", 0x76},       {"F8", 0x77},
        {"F9", 0x78},    {"ADD", 0x6B},   {"SUBTRACT", 0x6D},          {"ESC", 0x1B},
    };
    for (const Case& c : cases) {
        const InputParse parsed = parse_input_tokens({c.token});
        ASSERT_EQ(parsed.error, "") << c.token;
        ASSERT_EQ(parsed.input.size(), 1u) << c.token;
        // An entry without a value stands for wait, so this has to hold before the message is
        // dereferenced below.
        ASSERT_TRUE(parsed.input[0].has_value()) << c.token;
        EXPECT_EQ(parsed.input[0]->kind, MessageKind::key_down) << c.token;
        EXPECT_EQ(parsed.input[0]->key, c.key) << c.token;
    }
}

TEST(InputTokens, MouseTokensGiveClientCoordinates) {
    struct Case {
        const char* token;
        MessageKind kind;
        std::int16_t x, y;
    };
    // The coordinates are signed: a move may lie above the client area, as y = -3 does, and both
    // ends of the 16-bit range must survive parsing.
    const Case cases[] = {
        {"down:512,240", MessageKind::left_button_down, 512, 240},
        {"move:499,-3", MessageKind::mouse_move, 499, -3},
        {"up:899,629", MessageKind::left_button_up, 899, 629},
        {"move:-32768,32767", MessageKind::mouse_move, -32768, 32767},
    };
    for (const Case& c : cases) {
        const InputParse parsed = parse_input_tokens({c.token});
        ASSERT_EQ(parsed.error, "") << c.token;
        ASSERT_EQ(parsed.input.size(), 1u);
        EXPECT_EQ(parsed.input[0]->kind, c.kind) << c.token;
        EXPECT_EQ(parsed.input[0]->x, c.x) << c.token;
        EXPECT_EQ(parsed.input[0]->y, c.y) << c.token;
    }
}

TEST(InputTokens, ElementsMayHoldSeveralTokens) {
    // The first element splits at the double space and at the tab into three tokens, and the
    // second adds one. The run of blanks must not yield an empty token, hence exactly four
    // entries.
    const InputParse parsed = parse_input_tokens({"SPACE  wait\tF2", "ESC"});
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.input.size(), 4u);
    EXPECT_EQ(parsed.input[0]->key, vk_space);
    // The wait keeps its place in the sequence as an entry without a message.
    EXPECT_FALSE(parsed.input[1].has_value());
    EXPECT_EQ(parsed.input[2]->key, vk_f2);
    EXPECT_EQ(parsed.input[3]->key, vk_escape);
}

TEST(InputTokens, BadTokenIsAnErrorNamingIt) {
    // Names are case-sensitive in both directions, a mouse token needs exactly two numbers, and
    // 40000 is beyond the 32767 that a 16-bit coordinate can hold.
    const char* bad[] = {"space", "F10", "down:1", "down:1,", "move:x,2", "up:1,2,3",
                         "down:40000,0", "click:1,2", "WAIT"};
    for (const char* token : bad) {
        // Good tokens surround the bad one, so the empty input below shows that not even the valid
        // SPACE before it is kept.
        const InputParse parsed = parse_input_tokens({"SPACE", token, "ESC"});
        EXPECT_TRUE(parsed.input.empty()) << token;
        // The quotes are part of the search, so a message about a longer token that merely
        // contains this one does not match.
        EXPECT_NE(parsed.error.find('"' + std::string(token) + '"'), std::string::npos)
            << parsed.error;
    }
}

TEST(HeadlessPlatform, MessagesComeInScriptOrderAndThenStop) {
    HeadlessPlatform p = scripted({"TAB down:510,240 up:510,240"});
    const MessageKind expected[] = {MessageKind::key_down, MessageKind::left_button_down,
                                    MessageKind::left_button_up};
    for (MessageKind kind : expected) {
        ASSERT_TRUE(p.peek_message());
        EXPECT_EQ(p.get_message().kind, kind);
    }
    EXPECT_FALSE(p.peek_message());
    // Peeking at a drained queue changes nothing: the second answer is the same as the first.
    EXPECT_FALSE(p.peek_message());
}

TEST(HeadlessPlatform, WaitMakesOneIterationFindNothing) {
    HeadlessPlatform p = scripted({"SPACE wait wait F1"});
    // The main loop's step: peek, and take one message only if peek saw one.
    std::vector<std::optional<std::uint32_t>> taken;
    // Four tokens and five iterations: each wait uses up exactly one failed peek, and the fifth
    // iteration finds the script finished.
    for (int iteration = 0; iteration < 5; ++iteration) {
        taken.push_back(p.peek_message() ? std::optional(p.get_message().key) : std::nullopt);
    }
    const std::vector<std::optional<std::uint32_t>> expected = {
        vk_space, std::nullopt, std::nullopt, vk_f1, std::nullopt};
    EXPECT_EQ(taken, expected);
}

TEST(HeadlessPlatform, QuitComesBeforeQueuedInputWhichIsDropped) {
    HeadlessPlatform p = scripted({"ESC SPACE SPACE F2"});
    ASSERT_TRUE(p.peek_message());
    ASSERT_EQ(p.get_message().key, vk_escape);
    // window_proc's answer to ESC.
    p.post_quit_message(0);
    ASSERT_TRUE(p.peek_message());
    const Message quit = p.get_message();
    EXPECT_EQ(quit.kind, MessageKind::quit);
    EXPECT_EQ(quit.exit_code, 0);
    // SPACE, SPACE and F2 were still queued when quit was posted. Nothing is left now, so they are
    // gone and quit itself was delivered once.
    EXPECT_FALSE(p.peek_message());
}

TEST(HeadlessPlatform, QuitCarriesItsExitCode) {
    HeadlessPlatform p;
    p.post_quit_message(3);
    EXPECT_EQ(p.get_message().exit_code, 3);
}

TEST(HeadlessPlatform, TakingFromAnEmptyQueueEndsTheRunInsteadOfWaitingForever) {
    HeadlessPlatform p = scripted({"wait"});
    // No peek has succeeded before this call, which is the case where a real message loop would
    // block.
    EXPECT_EQ(p.get_message().kind, MessageKind::quit);
}

TEST(HeadlessPlatform, DrawsIntoItsClientImage) {
    HeadlessPlatform p;
    EXPECT_EQ(p.client_image().pixel(0, 0), 0xC8C8C8u);
    // The black bar covers rows 0 to 29, so the text that starts at (10, 10) lies on it and its
    // first pixel shows white on black.
    p.fill_rect({0, 0, 900, 30}, 0);
    p.text_out(10, 10, "Flat Shading");
    p.present();
    EXPECT_EQ(p.client_image().pixel(0, 0), 0x000000u);
    EXPECT_EQ(p.client_image().pixel(10, 10), 0xFFFFFFu);
}

TEST(HeadlessPlatform, HasNoDialog) {
    HeadlessPlatform p;
    EXPECT_EQ(p.open_file_dialog().status, DialogResult::Status::unavailable);
}

}  // namespace
