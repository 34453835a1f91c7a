// The child's side of the peer run (see peer_run.cpp for the lines it reads and writes).
#include "app/bench/peer/peer_child.h"

#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/bench/bench_options.h"
#include "app/bench/bench_scene.h"
#include "app/bench/peer/peer_check.h"
#include "app/bench/peer/peer_context.h"
#include "app/bench/peer/peer_scene.h"
#include "app/bench/peer/peer_timing.h"
#include "scene/scene_store.h"

namespace {

constexpr int run_failed = 1;

// False after printing the failed check for the parent.
bool projection_matches(PeerScene& scene, SceneStore& store, std::size_t model) {
    for (const std::uint32_t frame : checked_frames) {
        // Our side of the check reads the frame from the store while the peer's matrices take it
        // as an argument, so both must be given the same frame or the check compares two different
        // views.
        store.frame_counter = frame;
        const ProjectionCheck check =
            check_peer_projection(scene, store, peer_matrices(frame, store.object_source, store.view_scale));
        if (!check.passed) {
            std::cout << "check " << model << " " << check.failure << std::endl;
            return false;
        }
        // Not flushed here: a ready or check line follows, and its endl sends these lines along.
        std::cout << "checked " << model << " " << check.exact << " " << check.outside << " " << check.checked << "\n";
    }
    store.frame_counter = 0;
    return true;
}

// The model the parent asked for last, with its scene and the mode last prepared.
struct LoadedModel {
    std::unique_ptr<SceneStore> store;
    std::unique_ptr<PeerScene> scene;
    std::vector<PeerMatrices> turn;
    // Empty after a model is loaded, which makes the first round prepare its mode.
    std::optional<RenderMode> mode;
};

}  // namespace

int run_peer_child(const BenchOptions& options) {
    // Declared before the loaded model and so destroyed after it: the scene's destructor deletes
    // GL objects and needs the context still current.
    PeerContext context;
    if (!context.ready()) {
        std::cerr << "quoravel bench: " << context.error() << "\n";
        return run_failed;
    }
    // The parent waits for this line, so endl flushes it. The 17 digits stay set for the round
    // times and carry a double through text without loss.
    std::cout << "renderer " << context.renderer() << std::endl << std::setprecision(17);
    LoadedModel loaded;
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream fields(line);
        std::string request;
        std::size_t number = 0;
        if (!(fields >> request >> number)) return run_failed;
        if (request == "model" && number < options.models.size()) {
            // The old scene goes before the new one is built, and the mode is forgotten with it,
            // since the new scene has none prepared.
            loaded = {};
            loaded.store = prepare_bench_scene(options.models[number]);
            if (!loaded.store) return run_failed;
            loaded.scene = std::make_unique<PeerScene>(*loaded.store);
            if (!projection_matches(*loaded.scene, *loaded.store, number)) return run_failed;
            loaded.turn = peer_turn(*loaded.store);
            std::cout << "ready " << number << std::endl;
        } else if (request == "round" && loaded.scene && number < render_mode_count) {
            const auto mode = static_cast<RenderMode>(number);
            // An empty mode differs from any value. Repeated rounds of one mode skip the
            // preparation and its untimed frame.
            if (loaded.mode != mode) prepare_peer_mode(*loaded.scene, loaded.turn, mode);
            loaded.mode = mode;
            std::cout << "round " << time_peer_round(*loaded.scene, loaded.turn, options.frames) << std::endl;
        } else {
            return run_failed;
        }
    }
    return std::cout ? 0 : run_failed;
}
