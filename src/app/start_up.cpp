#include "app/start_up.h"

#include <atomic>
#include <iostream>

#include "scene/scene_store.h"
#include "editor/editor_panel.h"
#include "model/model_file.h"
#include "pipeline/frame_threads.h"
#include "platform/platform.h"
#include "shading/height_map.h"
#include "shading/light_maps.h"
#include "shading/lights.h"
#include "shading/scene_preparation.h"
#include "shading/textures.h"

namespace {

struct ChosenPath {
    StartUpOutcome outcome;
    std::string path;
};

ChosenPath choose_model_path(Platform& platform, const std::optional<std::string>& model_path) {
    if (model_path) return {StartUpOutcome::ready, *model_path};
    DialogResult dialog = platform.open_file_dialog();
    switch (dialog.status) {
        case DialogResult::Status::chosen:
            return {StartUpOutcome::ready, dialog.path};
        case DialogResult::Status::cancelled:
            return {StartUpOutcome::cancelled, {}};
        case DialogResult::Status::unavailable:
            break;
    }
    std::cerr << "quoravel: no file dialog can be shown: " << dialog.details << "\n"
              << "Pass the model path as the first argument instead: quoravel MODEL\n";
    return {StartUpOutcome::unavailable, {}};
}

// The mesh, the two light maps and the height map share no input or output, and a light map
// cell depends on the lights alone. So one thread reads and prepares the mesh and another
// builds the height map, each of whose cells must wait for the one before it, while the rows
// of both light maps are shared out in blocks; the longest jobs are taken first.
void prepare_scene(SceneStore& store, FrameThreads& threads) {
    normalise_light_directions(store);
    constexpr int rows_per_block = 32;
    constexpr std::uint32_t blocks_per_map = map_size / rows_per_block;
    constexpr std::uint32_t first_map_job = 2;
    constexpr std::uint32_t jobs = first_map_job + 2 * blocks_per_map;
    std::atomic<std::uint32_t> next_job{0};
    threads.run([&](std::uint32_t /*part*/) {
        for (std::uint32_t job = next_job++; job < jobs; job = next_job++) {
            if (job == 0) {
                read_model_file(store);
                prepare_new_mesh(store);
                continue;
            }
            if (job == 1) {
                build_height_map(store);
                continue;
            }
            const std::uint32_t block = (job - first_map_job) % blocks_per_map;
            const int first_row = static_cast<int>(block) * rows_per_block;
            if (job - first_map_job < blocks_per_map) {
                build_light_map_rows(store, first_row, first_row + rows_per_block);
            } else {
                build_spot_map_rows(store, first_row, first_row + rows_per_block);
            }
        }
    });
}

}  // namespace

StartUpOutcome start_up(SceneStore& store, Platform& platform,
                        const std::optional<std::string>& model_path, FrameThreads& threads) {
    store.view_scale = 300.0f;
    init_control_points(store);
    refresh_panel_geometry(store);

    ChosenPath chosen = choose_model_path(platform, model_path);
    if (chosen.outcome != StartUpOutcome::ready) return chosen.outcome;
    if (!load_model_file(store, chosen.path)) {
        platform.message_box(read_error_text);
        return StartUpOutcome::read_failed;
    }
    // Start-up lights the scene with the three stored lights; only TAB draws random ones.
    // The height map is random noise at start, so it needs no texture yet. The texture
    // coordinates come with the mesh; the lights and the height map touch nothing they read
    // or write, so it is as if they were made after them, in the order of the start-up.
    prepare_scene(store, threads);
    // The run goes on with nothing to draw, as it would without the note, but a user who
    // picked the wrong file learns why the view stays empty.
    if (store.vertex_count == 0) {
        std::cerr << "quoravel: " << chosen.path << " holds no mesh; the program reads 3DS files and ASC text "
                  << "files (.3ds, .asc)\n";
    }
    make_stripe_texture(store);
    return StartUpOutcome::ready;
}
