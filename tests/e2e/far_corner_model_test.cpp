// A model file whose faces all share one vertex at NaN: every face has a corner at
// (-32,768, -32,768), far above and left of the view. The real program shows it in every
// render mode and ends; only a run that hangs on such faces gets near the time limit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "model/model_writers.h"
#include "scene/scene_store.h"
#include "support/child_program.h"
#include "support/scratch_folder.h"

namespace {

const std::filesystem::path program = QUORAVEL_BINARY;
constexpr int hang_seconds = 120;

// A ring of vertices and, after it (so that the mesh's extent comes from the ring), one NaN
// vertex that every face of the fan shares.
void write_nan_fan(const std::filesystem::path& path) {
    auto store = make_scene_store();
    constexpr std::uint16_t ring = max_mesh_count - 1;
    for (std::uint32_t i = 0; i < ring; ++i) {
        const double angle = 2.0 * 3.141592653589793 * i / ring;
        store->model_vertices[i] = {static_cast<float>(std::cos(angle)),
                                    static_cast<float>(std::sin(angle)), 0.25f};
    }
    store->model_vertices[ring] = {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f};
    store->vertex_count = ring + 1;
    store->face_count = static_cast<std::uint16_t>(max_mesh_count);
    for (std::uint32_t f = 0; f < max_mesh_count; ++f) {
        store->faces[f] = {static_cast<std::uint16_t>(f % ring),
                           static_cast<std::uint16_t>((f + 1) % ring), ring};
    }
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
