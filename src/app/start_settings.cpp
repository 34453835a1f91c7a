#include "app/start_settings.h"

#include "app/window_proc.h"
#include "scene/scene_store.h"

namespace {

// Presses the key while the setting differs from what is wanted; every key cycles through all
// of its setting's values, so each loop ends within one cycle.
template <class Reached>
void press_until(SceneStore& store, Platform& platform, FrameThreads& threads, std::uint32_t key,
                 Reached reached) {
    while (!reached()) {
        window_proc(store, platform, threads, Message{.kind = MessageKind::key_down, .key = key});
    }
}

}  // namespace

void reach_start_settings(SceneStore& store, Platform& platform, FrameThreads& threads,
                          const StartSettings& settings) {
    press_until(store, platform, threads, vk_space, [&] { return store.render_mode == settings.mode; });
    press_until(store, platform, threads, vk_f2, [&] { return store.object_source == settings.object; });
    press_until(store, platform, threads, vk_f5, [&] { return store.texture_projection == settings.projection; });
    press_until(store, platform, threads, vk_f7, [&] { return store.texture_choice == settings.texture; });
    press_until(store, platform, threads, vk_f6, [&] { return store.height_source == settings.height_source; });
    press_until(store, platform, threads, vk_f1, [&] { return (store.trail_effect != trail_off) == settings.trail; });
}
