// Frames of the shaded modes dumped by the real program, run headless on the sample model and
// on the two built-in objects, stepping to each mode with SPACE.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/frame_dump.h"
#include "app/start_up.h"
#include "platform/headless/headless_platform.h"
#include "scene/scene_store.h"
#include "support/child_program.h"
#include "support/file_contents.h"
#include "support/scratch_folder.h"
#include "support/calling_thread.h"

namespace {

const std::filesystem::path program = QUORAVEL_BINARY;
const std::filesystem::path sample_model = std::filesystem::path(QUORAVEL_SOURCE_DIR) / "samples/torus_knot.3ds";
constexpr std::uint16_t seed = 2024;
constexpr std::uint8_t start_mode = 3;

// Every run dumps the same two iterations, whatever its keys, so that frames of different
// modes share frame_counter and vertices. The keys are all handled before the first of them.
constexpr int first_dump = 20;
constexpr int second_dump = 77;

struct ObjectSource {
    const char* name;
    int f2_presses;
};

void PrintTo(const ObjectSource& source, std::ostream* out) { *out << source.name; }

using Frame = std::vector<std::uint32_t>;
using LightMapCells = std::unordered_set<std::uint32_t>;

struct ModeFrames {
    Frame first;
    Frame second;
};

// F2 presses, then SPACE up to the mode, then iterations without a message up to the dump.
std::string keys_for(int f2_presses, std::uint8_t mode) {
    const int spaces = (mode - start_mode + render_mode_count) % render_mode_count;
    std::string keys;
    for (int i = 0; i < f2_presses; ++i) keys += "F2 ";
    for (int i = 0; i < spaces; ++i) keys += "SPACE ";
    for (int i = f2_presses + spaces; i < first_dump; ++i) keys += "wait ";
    return keys;
}

Frame read_dump(const std::filesystem::path& path) {
    const std::string bytes = file_contents(path);
    Frame frame(view_pixels);
    EXPECT_EQ(bytes.size(), frame.size() * 4) << path;
    std::memcpy(frame.data(), bytes.data(), std::min(bytes.size(), frame.size() * 4));  // little-endian
    return frame;
}

ModeFrames run_to_mode(const ObjectSource& source, std::uint8_t mode) {
    ScratchFolder folder;
    const ChildProgramRun run = run_child_program(
        program,
        {"--headless", "--seed", std::to_string(seed), "--frames", std::to_string(second_dump + 1), "--keys",
         keys_for(source.f2_presses, mode), "--dump", std::to_string(first_dump) + "," + std::to_string(second_dump),
         "--out", folder.path().string(), sample_model.string()},
        folder.path());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return {read_dump(folder.path() / frame_dump_name(first_dump)),
            read_dump(folder.path() / frame_dump_name(second_dump))};
}

std::vector<bool> coverage(const Frame& frame) {
    std::vector<bool> drawn(frame.size());
    std::transform(frame.begin(), frame.end(), drawn.begin(), [](std::uint32_t p) { return p != 0; });
    return drawn;
}

std::size_t drawn_count(const Frame& frame) {
    return frame.size() - static_cast<std::size_t>(std::count(frame.begin(), frame.end(), 0u));
}

// The light map the program lights with: start-up of the same model and seed, in this process.
LightMapCells light_map_cells() {
    auto store = make_scene_store();
    store->fixed_random_seed = seed;
    HeadlessPlatform platform;
    EXPECT_EQ(start_up(*store, platform, sample_model.string(), calling_thread()), StartUpOutcome::ready);
    return {store->light_map, store->light_map + map_pixels};
}

// Flat faces take one light map cell each and force its top byte (0 in the map) to 0xFF.
void expect_flat_face_colours(const Frame& frame, const LightMapCells& light_map, const char* mode) {
    for (std::size_t i = 0; i < frame.size(); ++i) {
        if (frame[i] == 0) continue;
        ASSERT_EQ(frame[i] >> 24, 0xFFu) << mode << " pixel " << i;
        ASSERT_TRUE(light_map.contains(frame[i] & 0xFFFFFF)) << mode << " pixel " << i;
    }
}

void expect_top_byte(const Frame& frame, std::uint32_t top, const char* mode) {
    for (std::size_t i = 0; i < frame.size(); ++i) {
        if (frame[i] == 0) continue;
        ASSERT_EQ(frame[i] >> 24, top) << mode << " pixel " << i;
    }
}

class ShadedModeFrames : public testing::TestWithParam<ObjectSource> {};

TEST_P(ShadedModeFrames, TrianglesCoverTheSamePixelsAndLinesAreDrawnWithoutTopByte) {
    const ObjectSource& source = GetParam();
    const ModeFrames flat = run_to_mode(source, 1);
    const ModeFrames gouraud = run_to_mode(source, 2);
    const ModeFrames lines = run_to_mode(source, 9);
    const ModeFrames float_depth = run_to_mode(source, 10);
    const LightMapCells light_map = light_map_cells();

    for (const auto member : {&ModeFrames::first, &ModeFrames::second}) {
        SCOPED_TRACE(member == &ModeFrames::first ? "first dump" : "second dump");
        ASSERT_GT(drawn_count(flat.*member), 0u);
        ASSERT_GT(drawn_count(lines.*member), 0u);
        // Every triangle mode shares the scan conversion; the top byte 0xFF makes each drawn
        // pixel non-black, so the drawn set is the union of the faces' spans.
        EXPECT_TRUE(coverage(float_depth.*member) == coverage(flat.*member));
        EXPECT_TRUE(coverage(gouraud.*member) == coverage(flat.*member));

        expect_flat_face_colours(flat.*member, light_map, "mode 1");
        expect_flat_face_colours(float_depth.*member, light_map, "mode 10");
        expect_top_byte(gouraud.*member, 0xFF, "mode 2");
        expect_top_byte(lines.*member, 0x00, "mode 9");
    }
    // The object spins between the dumps.
    EXPECT_FALSE(coverage(flat.first) == coverage(flat.second));
}

INSTANTIATE_TEST_SUITE_P(ObjectSources, ShadedModeFrames,
                         testing::Values(ObjectSource{"SampleModel", 0}, ObjectSource{"Logo", 1},
                                         ObjectSource{"Tetrahedron", 2}),
                         [](const testing::TestParamInfo<ObjectSource>& info) { return info.param.name; });

}  // namespace
