/*
 * Runs the built program as a child process with --headless and checks its exit code, its printed
 * text and the files it dumps. Most expected values are not stored: the same start-up, main loop
 * and panel routines run inside the test process with the same seed and input, and the bytes must
 * match. The fixture gives each test a scratch folder that serves as both output and working
 * folder. Input is therefore written twice, as --keys tokens for the child and as messages for the
 * in-process run, and the two lists must stay in step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame_dump.h"
#include "app/main_loop.h"
#include "app/start_up.h"
#include "editor/editor_panel.h"
#include "editor/panel_pixels.h"
#include "platform/headless/headless_platform.h"
#include "scene/scene_store.h"
#include "support/child_program.h"
#include "support/file_contents.h"
#include "support/scratch_folder.h"
#include "support/calling_thread.h"

namespace {

const std::filesystem::path program = QUORAVEL_BINARY;
const std::filesystem::path sample_model = std::filesystem::path(QUORAVEL_SOURCE_DIR) / "samples/torus_knot.3ds";
// Four bytes for each pixel of a 900 by 600 frame, 2,160,000 in all.
constexpr std::size_t frame_bytes = 900 * 600 * 4;

class HeadlessProgram : public testing::Test {
protected:
    // Puts the common options first and the sample model last, so a test passes only what it
    // varies. Calls within one test share the folder, so a later run replaces dumps of the same
    // name; read a dump before running again if both are needed.
    ChildProgramRun run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--headless", "--out", folder.path().string()});
        arguments.push_back(sample_model.string());
        return run_child_program(program, arguments, folder.path());
    }
    std::string dump(const std::string& name) const { return file_contents(folder.path() / name); }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no defined order, so the names are sorted to compare with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchFolder folder;
};

// Keeps the frame of every iteration, as the program dumps it, for a fixed number of iterations.
class FrameRecorder final : public LoopObserver {
public:
    explicit FrameRecorder(std::uint64_t iterations) : iterations_(iterations) {}

    // Iterations count from 0, so a limit of 10 lets 0 to 9 start and refuses 10.
    bool may_start(std::uint64_t iteration) override { return iteration < iterations_; }
    void frame_rendered(std::uint64_t, const SceneStore& store) override {
        // The pixels are copied out so that each entry keeps its own frame instead of pointing at
        // the store's one buffer.
        std::string frame(frame_bytes, '\0');
        // This machine is little-endian: the bytes are those of the dump.
        std::memcpy(frame.data(), store.color_buffer, frame_bytes);
        frames.push_back(std::move(frame));
    }

    std::vector<std::string> frames;

private:
    std::uint64_t iterations_;
};

// The frames the program must have dumped, made here by the same start-up and main loop on
// the headless platform with the same keys, one per iteration.
std::vector<std::string> frames_in_process(std::uint16_t seed, const std::vector<Message>& keys,
                                           int iterations) {
    auto store = make_scene_store();
    // The seed is set before start_up, so that anything random during start-up already follows it,
    // as --seed does for the child.
    store->fixed_random_seed = seed;
    HeadlessPlatform platform(std::vector<ScriptedInput>(keys.begin(), keys.end()));
    EXPECT_EQ(start_up(*store, platform, sample_model.string(), calling_thread()), StartUpOutcome::ready);
    FrameRecorder recorder(iterations);
    // Stopping at the recorder's limit must also count as a normal end with result 0.
    EXPECT_EQ(main_loop(*store, platform, recorder, calling_thread()), 0);
    return recorder.frames;
}

Message key(std::uint32_t code) { return Message{.kind = MessageKind::key_down, .key = code}; }

// What --stats prints at start-up and after F2 through the logo, the tetrahedron, the lathe,
// the tube and back to the sample file.
std::string stats_of_every_source() {
    // Gives six lines: one for start-up and one for each of five F2 presses. The sample's counts
    // are taken from a real start-up, so they follow the model file, while those of the built-in
    // objects are fixed here. The sample line closes the list because the fifth press comes back
    // to the file.
    auto store = make_scene_store();
    HeadlessPlatform platform;
    EXPECT_EQ(start_up(*store, platform, sample_model.string(), calling_thread()), StartUpOutcome::ready);
    std::ostringstream sample;
    sample << "vertex_count=" << store->vertex_count << " face_count=" << store->face_count << "\n";
    return sample.str() + "vertex_count=76 face_count=108\nvertex_count=4 face_count=4\n" +
           "vertex_count=768 face_count=1440\nvertex_count=720 face_count=1248\n" + sample.str();
}

}  // namespace

TEST_F(HeadlessProgram, DumpsCarryTheNamesAndSizesOfTheContract) {
    // Twelve iterations are numbered 0 to 11, so 11 is the last frame that can be dumped.
    ASSERT_EQ(run({"--frames", "12", "--dump", "0,2,11", "--dump-window", "1"}).exit_code, 0);
    EXPECT_EQ(files(), (std::vector<std::string>{"frame-0000.bgra", "frame-0002.bgra", "frame-0011.bgra",
                                                 "window-0001.png"}));
    EXPECT_EQ(dump("frame-0011.bgra").size(), frame_bytes);
    const std::string png = dump("window-0001.png");
    // The height field ends at byte 23: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height. A shorter file would be read past its end below.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG stores integers with the highest byte first. Each char is cast to an unsigned byte
    // before shifting, or values from 0x80 up could turn negative. The width bytes 0, 0, 3, 132
    // give 3 * 256 + 132 = 900.
    auto big_endian = [&](std::size_t at) {
        return (std::uint8_t(png[at]) << 24) | (std::uint8_t(png[at + 1]) << 16) | (std::uint8_t(png[at + 2]) << 8) |
               std::uint8_t(png[at + 3]);
    };
    EXPECT_EQ(big_endian(16), 900u);  // IHDR width
    EXPECT_EQ(big_endian(20), 630u);  // IHDR height
}

TEST_F(HeadlessProgram, TheSameRunTwiceGivesIdenticalBytes) {
    const std::vector<std::string> arguments = {"--seed", "4321", "--frames", "5", "--keys", "TAB SPACE F1 wait F3",
                                                "--dump", "4"};
    ASSERT_EQ(run(arguments).exit_code, 0);
    // Kept in memory because the second run writes a file of the same name into the same folder.
    const std::string first = dump("frame-0004.bgra");
    ASSERT_EQ(run(arguments).exit_code, 0);
    EXPECT_EQ(dump("frame-0004.bgra"), first);
    // Equal dumps prove little if both are empty or cut short, so the size is checked too.
    EXPECT_EQ(first.size(), frame_bytes);
}

TEST_F(HeadlessProgram, FramesEqualTheSameRoutinesRunInProcess) {
    // Expected frames are made here on this machine: normalisation uses the processor's
    // reciprocal estimate, which differs between processor makers.
    const std::vector<Message> keys = {key(vk_space), key(vk_tab), key(vk_f3), key(vk_space), key(vk_f1),
                                       key(vk_f2),    key(vk_f4),  key(vk_f2), key(vk_f2)};
    const int iterations = 10;
    ASSERT_EQ(run({"--seed", "77", "--frames", "10", "--keys", "SPACE TAB F3 SPACE F1 F2 SUBTRACT F2 F2", "--dump",
                   "0,1,2,3,4,5,6,7,8,9"})
                  .exit_code,
              0);
    const auto expected = frames_in_process(77, keys, iterations);
    // The loop indexes expected up to the last iteration, so a loop that ended early must stop the
    // test here.
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(iterations));
    for (int i = 0; i < iterations; ++i) {
        EXPECT_TRUE(dump(frame_dump_name(i)) == expected[i]) << "iteration " << i;
    }
}

TEST_F(HeadlessProgram, EveryModeUnderEveryTextureSettingEqualsTheRoutinesRunInProcess) {
    // Through all fourteen modes from the starting one, changing the projection, the height
    // source, the texture and the object on the way, with the trail on for a stretch.
    const std::string tokens =
        "F5 SPACE F7 SPACE F6 SPACE F5 SPACE F2 SPACE F1 SPACE F7 SPACE F1 SPACE F5 SPACE F6 "
        "SPACE F2 SPACE SPACE SPACE";
    // The same 24 inputs as the tokens, in the same order. Thirteen of them are SPACE, which with
    // the starting mode makes the fourteen modes; a change to one list needs the same change in
    // the other.
    const std::vector<Message> keys = {
        key(vk_f5),    key(vk_space), key(vk_f7),    key(vk_space), key(vk_f6),    key(vk_space),
        key(vk_f5),    key(vk_space), key(vk_f2),    key(vk_space), key(vk_f1),    key(vk_space),
        key(vk_f7),    key(vk_space), key(vk_f1),    key(vk_space), key(vk_f5),    key(vk_space),
        key(vk_f6),    key(vk_space), key(vk_f2),    key(vk_space), key(vk_space), key(vk_space)};
    // One more frame than there are keys, so that the last SPACE also has a frame drawn after it:
    // 24 keys give iterations 0 to 24.
    const int iterations = static_cast<int>(keys.size()) + 1;
    std::string dumps;
    // Asks for every frame, as "0,1,2" and so on up to 24, so a difference is reported at the
    // iteration where it first shows.
    for (int i = 0; i < iterations; ++i) dumps += (i == 0 ? "" : ",") + std::to_string(i);
    const ChildProgramRun result =
        run({"--seed", "808", "--frames", std::to_string(iterations), "--keys", tokens, "--dump", dumps});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const auto expected = frames_in_process(808, keys, iterations);
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(iterations));
    for (int i = 0; i < iterations; ++i) {
        EXPECT_TRUE(dump(frame_dump_name(i)) == expected[i]) << "iteration " << i;
    }
}

TEST_F(HeadlessProgram, StatsFollowStartUpAndEveryHandledF2) {
    // Five F2 presses and one SPACE must give six lines in all; the exact comparison below fails
    // if SPACE prints a line as well.
    const ChildProgramRun result = run({"--stats", "--frames", "8", "--keys", "F2 SPACE F2 F2 F2 F2"});
    ASSERT_EQ(result.exit_code, 0) << result.err;

    EXPECT_EQ(result.out, stats_of_every_source());
}

TEST_F(HeadlessProgram, NothingIsDrawnAfterTheFrameThatFollowsEscape) {
    // ESC is the first key, yet frame 1 is still drawn before the run ends, well short of the six
    // iterations allowed. Dumps asked for later frames, here 2 and 3 and window 2, are simply not
    // written, and the exit code stays 0.
    const ChildProgramRun result = run(
        {"--frames", "6", "--keys", "ESC SPACE", "--dump", "0,1,2,3", "--dump-window", "1,2"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(files(), (std::vector<std::string>{"frame-0000.bgra", "frame-0001.bgra", "window-0001.png"}));
}

TEST_F(HeadlessProgram, FewerIterationsThanKeysLeaveTheRestUnhandled) {
    const ChildProgramRun result = run({"--stats", "--frames", "1", "--keys", "F2 F2"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 2);  // start-up and the first F2
}

TEST_F(HeadlessProgram, RefusalsEndWithAMessageAndANonZeroCode) {
    // Each case carries its full argument list, since the fixture's run would add a valid model.
    // The message needs only to appear somewhere in the error output.
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::filesystem::path missing = folder.path() / "missing.3ds";
    const std::vector<Case> cases = {
        {{"--headless", "--colour", "red", sample_model.string()}, "--colour"},
        {{"--headless", "--keys", "SPACE JUMP", sample_model.string()}, "JUMP"},
        {{"--headless", missing.string()}, "Not an 3d object file or read error."},
        {{"--headless", folder.path().string()}, "Not an 3d object file or read error."},
        {{"--headless"}, "MODEL"},
    };
    for (const Case& c : cases) {
        const ChildProgramRun result = run_child_program(program, c.arguments, folder.path());
        EXPECT_NE(result.exit_code, 0) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

TEST_F(HeadlessProgram, AnOutputFolderThatCannotBeMadeFailsTheRun) {
    // A regular file can't contain a folder, so creating "sub" beneath it must fail whatever
    // rights the user has. The error has to name the path that could not be made.
    const std::filesystem::path blocker = folder.path() / "file";
    std::ofstream(blocker) << "x";
    const ChildProgramRun result = run_child_program(
        program,
        {"--headless", "--dump", "0", "--out", (blocker / "sub").string(), sample_model.string()},
        folder.path());
    EXPECT_NE(result.exit_code, 0);
    EXPECT_NE(result.err.find("sub"), std::string::npos) << result.err;
}

// The panel the program must have dumped: the seeded control points with the dragged points moved.
std::string panel_in_process(std::uint16_t seed, PanelPoint control_point_0, PanelPoint axis_point_0) {
    auto store = make_scene_store();
    store->fixed_random_seed = seed;
    // This fills in the seeded points, so it has to come before the two assignments, which it
    // would otherwise overwrite. The geometry is then refreshed from the moved points, and only
    // after that is the panel drawn.
    init_control_points(*store);
    store->control_points[0] = control_point_0;
    store->axis_points[0] = axis_point_0;
    refresh_panel_geometry(*store);
    draw_editor_panel(*store);
    std::string bytes(panel_pixels * 4, '\0');
    std::memcpy(bytes.data(), store->panel_buffer, bytes.size());  // little-endian, as dumped
    return bytes;
}

// Builds pointer input for the in-process run; coordinates are narrowed to 16 bits, so they must
// fit that range.
Message mouse(MessageKind kind, int x, int y) {
    return Message{.kind = kind, .x = static_cast<std::int16_t>(x), .y = static_cast<std::int16_t>(y)};
}

TEST_F(HeadlessProgram, TheEditorSourcesDragTheirPointsAndF2ReturnsToTheFile) {
    constexpr std::uint16_t seed = 4660;
    // Control point 0 starts at (231, 356); its marker spans columns 226 to 230. The first
    // axis point is at (15, 15), its marker at columns 10 to 14.
    const std::string start = panel_in_process(seed, {231, 356}, {15, 15});
    // A panel row has 400 pixels of 4 bytes, and the fourth byte holds the pick id. Row 356,
    // column 228 lies at (356 * 400 + 228) * 4 + 3 = 570515. Checking both markers first shows
    // that the presses below will land on the intended points: control point 0 and the first axis
    // point.
    ASSERT_EQ(static_cast<std::uint8_t>(start[(356 * 400 + 228) * 4 + 3]), 0);
    ASSERT_EQ(static_cast<std::uint8_t>(start[(15 * 400 + 12) * 4 + 3]), first_axis_pick_id);

    // Pointer positions are client coordinates, with the panel's corner at (500, 230): 728,586 is
    // panel (228, 356), inside the first marker, and 512,245 is (12, 15), inside the axis marker.
    // Three F2 presses reach the lathe, the fourth the tube and the fifth the file again. The
    // eleven inputs need twelve frames for the last one to show.
    const ChildProgramRun result =
        run({"--seed", "4660", "--stats", "--frames", "12", "--dump", "5,9,11", "--dump-panel", "--keys",
             "F2 F2 F2 down:728,586 move:600,300 up:600,300 F2 down:512,245 move:540,260 up:540,260 F2"});
    ASSERT_EQ(result.exit_code, 0) << result.err;

    // Dragging must print no statistics: the output is the same as for five F2 presses alone.
    EXPECT_EQ(result.out, stats_of_every_source());

    // The point takes the pointer's panel position (100, 70), the axis point (40, 30).
    EXPECT_TRUE(dump(panel_dump_name(5)) == panel_in_process(seed, {100, 70}, {15, 15}));
    // The control point keeps its dragged place while the axis point moves, so changing the source
    // doesn't reset the panel.
    EXPECT_TRUE(dump(panel_dump_name(9)) == panel_in_process(seed, {100, 70}, {40, 30}));

    const std::vector<Message> keys = {
        key(vk_f2), key(vk_f2), key(vk_f2),
        mouse(MessageKind::left_button_down, 728, 586), mouse(MessageKind::mouse_move, 600, 300),
        mouse(MessageKind::left_button_up, 600, 300), key(vk_f2),
        mouse(MessageKind::left_button_down, 512, 245), mouse(MessageKind::mouse_move, 540, 260),
        mouse(MessageKind::left_button_up, 540, 260), key(vk_f2)};
    const std::vector<std::string> expected = frames_in_process(seed, keys, 12);
    // Frames 5 and 9 show the two objects after their drags, and 11 shows the file again after the
    // last F2.
    for (std::uint64_t i : {5, 9, 11}) {
        EXPECT_TRUE(dump(frame_dump_name(i)) == expected[i]) << "iteration " << i;
    }
}
