// Band threads never change a pixel: headless runs with 2, 3, 7 and 16 threads give the
// frames of one thread, byte for byte, through every render mode, every object source, the
// trail and a zoom that takes the object over the view's last rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/main_loop.h"
#include "app/start_up.h"
#include "pipeline/frame_threads.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/input_tokens.h"
#include "scene/scene_store.h"
#include "support/child_program.h"
#include "support/file_contents.h"
#include "support/scratch_folder.h"

namespace {

const std::filesystem::path program = QUORAVEL_BINARY;
const std::filesystem::path sample_model =
    std::filesystem::path(QUORAVEL_SOURCE_DIR) / "samples/torus_knot.3ds";
constexpr std::uint16_t seed = 41;

// Three zooms first, then for each object source all fourteen modes, one frame each; F1 at
// every change of source, so that the trail runs over the logo and the lathe.
std::string every_mode_and_source() {
    std::string keys = "F3 F3 F3";
    for (int source = 0; source < 5; ++source) {
        if (source > 0) keys += " F2 F1";
        for (int mode = 0; mode < 14; ++mode) keys += " SPACE";
    }
    return keys;
}

// The colour and depth buffers of every iteration, kept as digests.
class FrameDigests final : public LoopObserver {
public:
    explicit FrameDigests(std::uint64_t iterations) : iterations_(iterations) {}

    bool may_start(std::uint64_t iteration) override { return iteration < iterations_; }
    void frame_rendered(std::uint64_t, const SceneStore& store) override {
        const auto digest = [](const void* cells) {
            return std::hash<std::string_view>{}(
                std::string_view(static_cast<const char*>(cells), view_pixels * 4));
        };
        colours.push_back(digest(store.color_buffer));
        depths.push_back(digest(store.depth_buffer));
    }

    std::vector<std::size_t> colours;
    std::vector<std::size_t> depths;

private:
    std::uint64_t iterations_;
};

FrameDigests frames_with_threads(std::uint32_t thread_count) {
    const InputParse input = parse_input_tokens({every_mode_and_source()});
    auto store = make_scene_store();
    store->fixed_random_seed = seed;
    HeadlessPlatform platform(input.input);
    FrameThreads threads(thread_count);
    FrameDigests digests(input.input.size() + 2);
    EXPECT_EQ(start_up(*store, platform, sample_model.string(), threads), StartUpOutcome::ready);
    EXPECT_EQ(main_loop(*store, platform, digests, threads), 0);
    return digests;
}

const FrameDigests& one_thread_frames() {
    static const FrameDigests frames = frames_with_threads(1);
    return frames;
}

class ThreadCount : public testing::TestWithParam<std::uint32_t> {};

TEST_P(ThreadCount, GivesTheFramesOfOneThread) {
    const FrameDigests frames = frames_with_threads(GetParam());
    ASSERT_EQ(frames.colours.size(), one_thread_frames().colours.size());
    const FrameDigests& expected = one_thread_frames();
    for (std::size_t i = 0; i < frames.colours.size(); ++i) {
        EXPECT_EQ(frames.colours[i], expected.colours[i]) << "colours of iteration " << i;
        EXPECT_EQ(frames.depths[i], expected.depths[i]) << "depths of iteration " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Bands, ThreadCount, testing::Values(2u, 3u, 7u, 16u),
                         [](const testing::TestParamInfo<std::uint32_t>& info) {
                             return "Threads" + std::to_string(info.param);
                         });

// The option reaches the program's frames: its dumps with seven threads and with one per
// core are those of one thread.
TEST(ThreadsOption, DumpsTheFramesOfOneThread) {
    ScratchFolder folder;
    const auto dumps_with = [&](const std::string& threads) {
        const std::filesystem::path out = folder.path() / ("threads-" + threads);
        const ChildProgramRun run = run_child_program(
            program,
            {"--headless", "--threads", threads, "--seed", std::to_string(seed), "--frames", "4",
             "--keys", "F1 SPACE F3 SPACE", "--dump", "0,1,2,3", "--out", out.string(),
             sample_model.string()},
            folder.path());
        EXPECT_EQ(run.exit_code, 0) << run.err;
        std::string frames;
        for (const char* name : {"frame-0000.bgra", "frame-0001.bgra", "frame-0002.bgra",
                                 "frame-0003.bgra"}) {
            frames += file_contents(out / name);
        }
        return frames;
    };
    const std::string one = dumps_with("1");
    ASSERT_EQ(one.size(), 4u * view_pixels * 4);
    EXPECT_TRUE(dumps_with("7") == one);
    EXPECT_TRUE(dumps_with("0") == one);
}

// Threads the system refuses: with 256 MiB thread stacks under a limit of about 1 GB of
// address space, a run of eight threads gets three or four (the program itself takes some
// 50 MB, and the rest is left for its work), says how many it started and goes on with them
// to the frames of one thread. (The sanitizers reserve far more address space than any such
// limit allows, so they skip this.)
TEST(ThreadsOption, ThreadsTheSystemRefusesLeaveTheFramesAlone) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer cannot run under a memory limit";
#endif
    ScratchFolder folder;
    const auto dumps_with = [&](const std::string& limit, const std::string& threads) {
        const std::filesystem::path out = folder.path() / ("threads-" + threads);
        const ChildProgramRun run = run_child_program(
            "sh",
            {"-c", "ulimit -s 262144 && ulimit -v " + limit + " && exec \"$0\" \"$@\"", program.string(), "--headless", "--threads",
             threads, "--seed", std::to_string(seed), "--frames", "2", "--keys", "F1 SPACE", "--dump", "0,1",
             "--out", out.string(), sample_model.string()},
            folder.path());
        EXPECT_EQ(run.exit_code, 0) << run.err;
        return std::pair{file_contents(out / "frame-0000.bgra") + file_contents(out / "frame-0001.bgra"), run.err};
    };
    const auto [one, one_said] = dumps_with("unlimited", "1");
    ASSERT_EQ(one.size(), 2u * view_pixels * 4);
    const auto [limited, said] = dumps_with("1000000", "8");
    EXPECT_NE(said.find(" of 8 drawing threads; going on with "), std::string::npos) << said;
    EXPECT_TRUE(limited == one);
}

}  // namespace
