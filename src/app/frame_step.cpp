/*
 * Runs one frame in a fixed order and tells the watcher between the steps; frame_counter moves on
 * only after frame_drawn, so that mark still sees the count before the step.
 */
#include "app/frame_step.h"

#include "app/present_view.h"
#include "pipeline/render_modes.h"
#include "platform/platform.h"
#include "scene/scene_store.h"

void frame_step(SceneStore& store, FrameThreads& threads, Platform& platform,
                FrameStepWatcher& watcher) {
    render_frame(store, threads, watcher);
    watcher.frame_drawn(store);
    store.frame_counter = (store.frame_counter + 1) % 256;

    present_view(store, platform);
    platform.text_out(10, 10, render_mode_name(store.render_mode));
    watcher.label_written(platform, store);
    platform.present();
    watcher.frame_presented();
}
