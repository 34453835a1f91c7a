#include "app/start_up.h"

#include <iostream>

#include "app/model_messages.h"
#include "editor/editor_panel.h"
#include "model/model_file.h"
#include "pipeline/frame_threads.h"
#include "pipeline/threaded_preparation.h"
#include "platform/files/read_whole_file.h"
#include "platform/platform.h"
#include "scene/scene_store.h"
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

}  // namespace

StartUpOutcome start_up(SceneStore& store, Platform& platform,
                        const std::optional<std::string>& model_path, FrameThreads& threads) {
    store.view_scale = 300.0f;
    init_control_points(store);
    refresh_panel_geometry(store);

    ChosenPath chosen = choose_model_path(platform, model_path);
    if (chosen.outcome != StartUpOutcome::ready) return chosen.outcome;
    std::string why;
    std::optional<std::vector<std::uint8_t>> model_file = read_whole_file(chosen.path, &why);
    if (!model_file) {
        std::cerr << "quoravel: cannot read " << chosen.path << ": " << why << "\n";
        platform.message_box(read_error_text);
        return StartUpOutcome::read_failed;
    }
    keep_model_file(store, std::move(*model_file), chosen.path);
    // Start-up lights the scene with the three stored lights; only TAB draws random ones.
    // The height map is random noise at start, so it needs no texture yet. The texture
    // coordinates come with the mesh; the lights and the height map touch nothing they read
    // or write, so it is as if they were made after them, in the order of the start-up.
    const ReadReport report = prepare_scene(store, threads);
    // A file without a vertex is a read failure: a black window that ends with 0 would report it
    // as a success. A file read in part is shown, and standard error says what was left out.
    const std::optional<std::string> unusable = unusable_model(chosen.path, report, store);
    if (unusable) std::cerr << "quoravel: " << *unusable << "\n";
    print_cuts(std::cerr, chosen.path, report);
    if (unusable) {
        platform.message_box(read_error_text);
        return StartUpOutcome::read_failed;
    }
    make_stripe_texture(store);
    return StartUpOutcome::ready;
}
