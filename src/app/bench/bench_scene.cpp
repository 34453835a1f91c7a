#include "app/bench/bench_scene.h"

#include "app/start_up.h"
#include "app/thread_shortfall.h"
#include "pipeline/frame_threads.h"
#include "platform/headless/headless_platform.h"
#include "scene/scene_store.h"

std::unique_ptr<SceneStore> prepare_bench_scene(const std::string& model) {
    auto store = make_scene_store();
    store->fixed_random_seed = bench_seed;
    HeadlessPlatform platform;
    // The maps come out the same for every thread count; all cores make them soonest.
    FrameThreads start_up_threads(0);
    tell_thread_shortfall(start_up_threads);
    if (start_up(*store, platform, model, start_up_threads) != StartUpOutcome::ready) return nullptr;
    return store;
}
