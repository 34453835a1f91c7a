// The child's side of the peer run: the projection check of every model, then the timings,
// printed one per line for the parent (see peer_run.cpp for the lines it reads).
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <string>

#include "app/bench/bench_columns.h"
#include "app/bench/bench_options.h"
#include "app/bench/bench_progress.h"
#include "app/bench/bench_scene.h"
#include "app/bench/peer/peer_check.h"
#include "app/bench/peer/peer_child.h"
#include "app/bench/peer/peer_context.h"
#include "app/bench/peer/peer_scene.h"
#include "app/bench/peer/peer_timing.h"
#include "app/bench/peer_run.h"
#include "scene/scene_store.h"

namespace {

constexpr int run_failed = 1;

std::string thread_label() {
    const char* threads = std::getenv("LP_NUM_THREADS");
    const std::string count = threads ? threads : "?";
    return "peer, " + count + (count == "1" ? " thread" : " threads");
}

// False after printing the failed check for the parent.
bool projection_matches(PeerScene& scene, SceneStore& store, std::size_t model) {
    for (const std::uint32_t frame : checked_frames) {
        store.frame_counter = frame;
        const ProjectionCheck check =
            check_peer_projection(scene, store, peer_matrices(frame, store.object_source, store.view_scale));
        if (!check.passed) {
            std::cout << "check " << model << " " << check.failure << std::endl;
            return false;
        }
        std::cout << "checked " << model << " " << check.exact << " " << check.checked << "\n";
    }
    store.frame_counter = 0;
    return true;
}

}  // namespace

int run_peer_child(const BenchOptions& options) {
    PeerContext context;
    if (!context.ready()) {
        std::cerr << "quoravel bench: " << context.error() << "\n";
        return run_failed;
    }
    std::cout << "renderer " << context.renderer() << "\n" << std::setprecision(17);
    BenchProgress progress;
    const std::string label = thread_label();
    for (std::size_t m = 0; m < options.models.size(); ++m) {
        const std::string& model = options.models[m];
        progress.show(label + ": preparing " + model_label(model));
        const auto store = prepare_bench_scene(model);
        if (!store) return run_failed;
        PeerScene scene(*store);
        if (!projection_matches(scene, *store, m)) return run_failed;
        for (const RenderMode mode : options.modes) {
            const auto round_started = [&](int round) {
                progress.show(label + ": " + bench_step_text(model, m + 1, options.models.size(), mode, round), round > 1);
            };
            const StageFigures figures = time_peer_frames(scene, *store, mode, options.frames, round_started);
            std::cout << "time " << m << " " << static_cast<int>(mode) << " " << figures.median_ms << " "
                      << figures.min_ms << " " << figures.max_ms << "\n";
        }
    }
    std::cout.flush();
    return std::cout ? 0 : run_failed;
}
