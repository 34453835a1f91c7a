#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

std::variant<RunOptions, int> parse(std::vector<std::string> words) {
    words.insert(words.begin(), "quoravel");
    std::vector<const char*> argv;
    for (const auto& word : words) argv.push_back(word.c_str());
    return parse_command_line(static_cast<int>(argv.size()), argv.data());
}

RunOptions options_of(std::vector<std::string> words) {
    auto parsed = parse(std::move(words));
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

TEST(CommandLine, RefusesWhatItCannotUseWithANonZeroCode) {
    const std::vector<std::vector<std::string>> refused = {
        {"--headless"},                                   // headless runs have no file dialog
        {"--bogus", "m.3ds"},                             // unknown option
        {"--headless", "--keys", "SPACE JUMP", "m.3ds"},  // unknown input event
        {"--headless", "--frames", "many", "m.3ds"},
        {"--seed", "65536", "m.3ds"},                     // the seed is 16 bits
        {"--frames", "3", "m.3ds"},                       // headless options need --headless
        {"--dump", "0", "m.3ds"},
        {"a.3ds", "b.3ds"},
    };
    for (const auto& words : refused) {
        auto parsed = parse(words);
        ASSERT_TRUE(std::holds_alternative<int>(parsed)) << words.front();
        EXPECT_NE(std::get<int>(parsed), 0) << words.front();
    }
}

TEST(CommandLine, HelpEndsTheProgramSuccessfully) {
    auto parsed = parse({"--help"});
    ASSERT_TRUE(std::holds_alternative<int>(parsed));
    EXPECT_EQ(std::get<int>(parsed), 0);
}
