// One mouse movement of a drag in the editor: the panel redraw, the solid, its normalisation,
// normals and texture coordinates. It runs once per handled message, so it must stay far
// below a frame's time for dragging to feel immediate.
#include <benchmark/benchmark.h>

#include "editor/editor_mouse.h"
#include "editor/editor_panel.h"
#include "scene/scene_store.h"

namespace {

void BM_DragStep(benchmark::State& state, ObjectSource source) {
    auto store = make_scene_store();
    store->fixed_random_seed = 4660;
    init_control_points(*store);
    store->object_source = source;
    store->drag_active = 1;
    store->drag_id = 5;
    int step = 0;
    for (auto _ : state) {
        // Client positions inside the panel, a different one each time.
        drag_panel_point(*store, static_cast<std::int16_t>(500 + step % 400),
                         static_cast<std::int16_t>(230 + (step * 7) % 400));
        ++step;
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(BM_DragStep, lathe, ObjectSource::lathe)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DragStep, tube, ObjectSource::tube)->Unit(benchmark::kMicrosecond);

}  // namespace
