// A model file whose faces all share one vertex at NaN: every face has a corner at
// (-32,768, -32,768), far above and left of the view. The real program shows it in every
// render mode and ends; only a run that hangs on such faces gets near the time limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/model_writers.h"
#include "scene/scene_store.h"
#include "support/child_program.h"
#include "support/nan_fan.h"
#include "support/scratch_folder.h"

namespace {

const std::filesystem::path program = QUORAVEL_BINARY;
constexpr int hang_seconds = 120;

void write_nan_fan(const std::filesystem::path& path) {
    auto store = make_scene_store();
    place_nan_fan(*store);
    const std::vector<std::uint8_t> bytes = build_3ds_file(*store);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(FarCornerModel, EveryRenderModeShowsTheNanFanAndTheRunEnds) {
    ScratchFolder folder;
    const auto model = folder.path() / "fan.3ds";
    write_nan_fan(model);
    std::string keys;
    for (int mode = 1; mode < render_mode_count; ++mode) keys += "SPACE ";
    const StartedChildProgram started = start_child_program(
        program,
        {"--headless", "--seed", "1", "--frames", std::to_string(render_mode_count), "--keys", keys,
         model.string()},
        folder.path());
    const ChildProgramRun run = finish_child_program(started, hang_seconds);
    EXPECT_EQ(run.exit_code, 0) << run.err;
}

}  // namespace
