#include "pipeline/threaded_preparation.h"

#include <atomic>
#include <cstdint>

#include "model/model_file.h"
#include "pipeline/frame_threads.h"
#include "scene/scene_store.h"
#include "shading/height_map.h"
#include "shading/light_maps.h"
#include "shading/lights.h"
#include "shading/scene_preparation.h"

namespace {

constexpr int rows_per_block = 32;
constexpr std::uint32_t blocks_per_map = map_size / rows_per_block;

// A light map cell depends on the lights alone, so the rows of both maps are shared out in
// blocks. The lead jobs, numbered 0 to lead_jobs - 1, share no input or output with the maps
// and are taken first, since each runs whole on one thread and takes longer than a block.
template <class LeadJob>
void build_light_maps_after(SceneStore& store, FrameThreads& threads, std::uint32_t lead_jobs,
                            const LeadJob& lead_job) {
    normalise_light_directions(store);
    const std::uint32_t jobs = lead_jobs + 2 * blocks_per_map;
    std::atomic<std::uint32_t> next_job{0};
    threads.run([&](std::uint32_t /*part*/) {
        for (std::uint32_t job = next_job++; job < jobs; job = next_job++) {
            if (job < lead_jobs) {
                lead_job(job);
                continue;
            }
            const std::uint32_t map_job = job - lead_jobs;
            const int first_row = static_cast<int>(map_job % blocks_per_map) * rows_per_block;
            if (map_job < blocks_per_map) {
                build_light_map_rows(store, first_row, first_row + rows_per_block);
            } else {
                build_spot_map_rows(store, first_row, first_row + rows_per_block);
            }
        }
    });
}

}  // namespace

ReadReport prepare_scene(SceneStore& store, FrameThreads& threads) {
    ReadReport report;
    // The mesh and the height map share nothing with each other or with the light maps; each
    // height map cell must wait for the one before it.
    build_light_maps_after(store, threads, 2, [&](std::uint32_t job) {
        if (job == 0) {
            report = read_model_file(store);
            prepare_new_mesh(store);
        } else {
            build_height_map(store);
        }
    });
    return report;
}

void relight(SceneStore& store, FrameThreads& threads) {
    build_light_maps_after(store, threads, 0, [](std::uint32_t /*job*/) {});
}
