/*
 * Feeds word lists to parse_command_line and checks the variant it returns: options to run with,
 * or an exit code when the program is to end at once. parse puts a program name in front and
 * builds argv, and options_of unwraps the options for the tests that compare fields. Refused input
 * comes in two tables: whole command lines that must give code 2, and single bad values that the
 * message on standard error must quote. The other tests pin down the defaults, the ends of the
 * number ranges and the start settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "support/case_names.h"

namespace {

// The words are taken by value. argv points into them, so they must not change after the loop and
// live only until the call returns; text the result keeps has to be copied. Only the count marks
// the end, as no null pointer closes argv.
std::variant<RunOptions, int> parse(std::vector<std::string> words) {
    words.insert(words.begin(), "quoravel");
    std::vector<const char*> argv;
    for (const auto& word : words) argv.push_back(word.c_str());
    return parse_command_line(static_cast<int>(argv.size()), argv.data());
}

RunOptions options_of(std::vector<std::string> words) {
    auto parsed = parse(std::move(words));
    // EXPECT and not ASSERT, since ASSERT only works in a function returning void. An exit code
    // fails the test here and goes on with default options, where std::get would throw.
    EXPECT_TRUE(std::holds_alternative<RunOptions>(parsed));
    return std::holds_alternative<RunOptions>(parsed) ? std::get<RunOptions>(std::move(parsed)) : RunOptions{};
}

}  // namespace

TEST(CommandLine, WindowRunTakesAnOptionalModelAndSeed) {
    auto none = options_of({});
    EXPECT_FALSE(none.headless);
    EXPECT_FALSE(none.model_path);
    EXPECT_FALSE(none.seed);

    auto both = options_of({"--seed", "4660", "knot.3ds"});
    EXPECT_FALSE(both.headless);
    EXPECT_EQ(both.model_path, "knot.3ds");
    EXPECT_EQ(both.seed, 4660);
    EXPECT_FALSE(both.fps);
    EXPECT_TRUE(options_of({"--fps", "knot.3ds"}).fps);
}

TEST(CommandLine, HeadlessRunDefaultsToOneFrameIntoTheCurrentFolder) {
    auto options = options_of({"--headless", "m.asc"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.model_path, "m.asc");
    EXPECT_EQ(options.frames, 1u);
    EXPECT_TRUE(options.keys.empty());
    EXPECT_TRUE(options.dump_frames.empty());
    EXPECT_TRUE(options.dump_windows.empty());
    EXPECT_FALSE(options.stats);
    EXPECT_EQ(options.out_dir, ".");
}

TEST(CommandLine, HeadlessRunTakesEveryOption) {
    // The key events are one word, split at blanks into five; the comma in down:510,240 belongs to
    // its event. Frame 299 is the last of 300, as frames count from 0.
    auto options = options_of({"--headless", "--frames", "300", "--keys", "SPACE wait F2 down:510,240 ESC",
                               "--seed", "7", "--dump", "0,5,299", "--dump-window", "3", "--stats", "--out",
                               "frames", "m.3ds"});
    EXPECT_EQ(options.frames, 300u);
    EXPECT_EQ(options.keys.size(), 5u);
    EXPECT_EQ(options.seed, 7);
    EXPECT_EQ(options.dump_frames, (std::set<std::uint64_t>{0, 5, 299}));
    EXPECT_EQ(options.dump_windows, (std::set<std::uint64_t>{3}));
    EXPECT_TRUE(options.stats);
    EXPECT_EQ(options.out_dir, "frames");
    EXPECT_EQ(options.model_path, "m.3ds");
}

TEST(CommandLine, RefusesWhatItCannotUseWithTheUsageCode) {
    const std::vector<std::vector<std::string>> refused = {
        {"--headless"},                                   // headless runs have no file dialog
        {"--bogus", "m.3ds"},                             // unknown option
        {"--headless", "--keys", "SPACE JUMP", "m.3ds"},  // unknown input event
        {"--frames", "3", "m.3ds"},                       // headless options need --headless
        {"--dump", "0", "m.3ds"},
        {"a.3ds", "b.3ds"},
        {"--headless", "--fps", "m.3ds"},  // the frame rate is the window's
    };
    for (const auto& words : refused) {
        auto parsed = parse(words);
        ASSERT_TRUE(std::holds_alternative<int>(parsed)) << words.front();
        EXPECT_EQ(std::get<int>(parsed), 2) << words.front();
    }
}

// The int alternative is not an error by itself: 0 ends the program as well, without a run.
TEST(CommandLine, HelpEndsTheProgramSuccessfully) {
    auto parsed = parse({"--help"});
    ASSERT_TRUE(std::holds_alternative<int>(parsed));
    EXPECT_EQ(std::get<int>(parsed), 0);
}

namespace {

struct NumberCase {
    const char* what;
    const char* option;
    const char* value;
};

// Adds --headless and a model, so that the value is the one thing left to refuse: without
// --headless, --frames would be refused whatever its value.
std::vector<std::string> headless_words(const NumberCase& number) {
    return {"--headless", number.option, number.value, "m.3ds"};
}

class RefusedNumber : public testing::TestWithParam<NumberCase> {};

}  // namespace

TEST_P(RefusedNumber, IsAUsageErrorThatNamesTheValue) {
    // The capture ends right after parsing, before an ASSERT can leave the test with standard
    // error still redirected.
    testing::internal::CaptureStderr();
    auto parsed = parse(headless_words(GetParam()));
    const std::string message = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(std::holds_alternative<int>(parsed));
    EXPECT_NE(std::get<int>(parsed), 0);
    // The message has to quote the whole argument, not just the bad item: "3, 4" for that list,
    // and two quote marks in a row for the empty value.
    EXPECT_NE(message.find(std::string("\"") + GetParam().value + "\""), std::string::npos) << message;
}

// Several of these would get through a lenient conversion: strtoul skips a leading blank, accepts
// a sign and stops at the first odd character, so 1e3 would read as 1. Others would wrap into
// range: 65536 cut to 16 bits is 0, a valid seed, and 2 to the 64 cut to 64 bits is 0, a valid
// frame count.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, RefusedNumber,
    testing::Values(NumberCase{"frames minus one", "--frames", "-1"},
                    NumberCase{"frames two to the 64", "--frames", "18446744073709551616"},
                    NumberCase{"frames of 23 digits", "--frames", "12345678901234567890123"},
                    NumberCase{"frames one past a billion", "--frames", "1000000001"},
                    NumberCase{"frames in hexadecimal", "--frames", "0x10"},
                    NumberCase{"frames with a plus sign", "--frames", "+7"},
                    NumberCase{"frames after a blank", "--frames", " 7"},
                    NumberCase{"frames before a blank", "--frames", "7 "},
                    NumberCase{"frames empty", "--frames", ""},
                    NumberCase{"frames in words", "--frames", "many"},
                    NumberCase{"frames with an exponent", "--frames", "1e3"},
                    NumberCase{"seed past 16 bits", "--seed", "65536"},
                    NumberCase{"seed minus one", "--seed", "-1"},
                    NumberCase{"seed in hexadecimal", "--seed", "0x10"},
                    NumberCase{"seed with a plus sign", "--seed", "+7"},
                    NumberCase{"seed after a blank", "--seed", " 7"},
                    NumberCase{"dump item minus one", "--dump", "0,-1"},
                    NumberCase{"dump item in hexadecimal", "--dump", "0x10"},
                    NumberCase{"dump item with a plus sign", "--dump", "+7"},
                    NumberCase{"dump item after a blank", "--dump", "3, 4"},
                    NumberCase{"dump item at a billion", "--dump", "1000000000"},
                    NumberCase{"dump item empty", "--dump", "0,,5"},
                    NumberCase{"dump list ends in a comma", "--dump", "5,"},
                    NumberCase{"dump window item with a plus sign", "--dump-window", "+2"},
                    NumberCase{"threads minus one", "--threads", "-1"},
                    NumberCase{"threads past 256", "--threads", "257"},
                    NumberCase{"mode past 13", "--mode", "14"},
                    NumberCase{"mode minus one", "--mode", "-1"},
                    NumberCase{"object past 4", "--object", "5"},
                    NumberCase{"projection past 3", "--projection", "4"},
                    NumberCase{"texture by number", "--texture", "1"},
                    NumberCase{"texture in capitals", "--texture", "LOGO"},
                    NumberCase{"height from stripes", "--height", "stripes"}),
    CaseNameFromWhat());

TEST(CommandLine, NumbersAtTheEndsOfTheirRangesAreKept) {
    // A billion frames is the most accepted, and frames count from 0, so the highest frame to dump
    // is 999999999. The seed ends at 65535, the largest 16-bit number.
    auto largest = options_of({"--headless", "--frames", "1000000000", "--seed", "65535", "--dump", "999999999",
                               "m.3ds"});
    EXPECT_EQ(largest.frames, 1'000'000'000u);
    EXPECT_EQ(largest.seed, 65535);
    EXPECT_EQ(largest.dump_frames, (std::set<std::uint64_t>{999'999'999}));
    EXPECT_EQ(options_of({"--threads", "256", "m.3ds"}).threads, 256u);

    // Frame 0 can be listed though no frames are to be rendered: the list is not held against
    // --frames. Leading zeros are allowed, so 007 is 7.
    auto smallest = options_of({"--headless", "--frames", "0", "--seed", "007", "--dump-window", "0", "m.3ds"});
    EXPECT_EQ(smallest.frames, 0u);
    EXPECT_EQ(smallest.seed, 7);
    EXPECT_EQ(smallest.dump_windows, (std::set<std::uint64_t>{0}));
    // 0 is kept as given, not replaced by the default of 1.
    EXPECT_EQ(options_of({"--headless", "--threads", "0", "m.3ds"}).threads, 0u);
    EXPECT_EQ(options_of({"m.3ds"}).threads, 1u);  // one thread unless asked
}

TEST(CommandLine, StartSettingsDefaultToTheInitialOnesAndTakeEveryValue) {
    const StartSettings initial = options_of({"m.3ds"}).start;
    EXPECT_EQ(initial.mode, RenderMode::environment_mapping);
    EXPECT_EQ(initial.object, ObjectSource::model_file);
    EXPECT_EQ(initial.projection, projection_xy);
    EXPECT_EQ(initial.texture, texture_stripes);
    EXPECT_EQ(initial.height_source, height_from_random);
    EXPECT_FALSE(initial.trail);

    // The highest number of each numbered setting, in a window run; one more of each is refused in
    // the table above.
    const StartSettings window = options_of({"--mode", "13", "--object", "4", "--projection", "3", "--texture",
                                             "logo", "--height", "texture", "--trail", "m.3ds"})
                                     .start;
    EXPECT_EQ(window.mode, RenderMode::simple_line);
    EXPECT_EQ(window.object, ObjectSource::tube);
    EXPECT_EQ(window.projection, projection_spherical);
    EXPECT_EQ(window.texture, texture_logo);
    EXPECT_EQ(window.height_source, height_from_texture_grey);
    EXPECT_TRUE(window.trail);

    // The same options work with --headless. Here the lowest mode is asked for, and stripes and
    // noise name the defaults outright.
    const StartSettings headless =
        options_of({"--headless", "--mode", "0", "--texture", "stripes", "--height", "noise", "m.3ds"}).start;
    EXPECT_EQ(headless.mode, RenderMode::nodes);
    EXPECT_EQ(headless.texture, texture_stripes);
    EXPECT_EQ(headless.height_source, height_from_random);
}
