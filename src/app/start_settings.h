// The settings a run may start in (--mode, --object, --projection, --texture, --height,
// --trail): each reached at start-up by the very key presses that lead to it from the initial
// settings, so a run started in a state draws what the keys would have made it draw.
#pragma once

#include <cstdint>

#include "scene/settings.h"

class FrameThreads;
class Platform;
struct SceneStore;

// The defaults are the settings of a fresh scene store.
struct StartSettings {
    RenderMode mode = initial_render_mode;
    ObjectSource object = ObjectSource::model_file;
    std::uint8_t projection = projection_xy;
    std::uint8_t texture = texture_stripes;
    std::uint8_t height_source = height_from_random;
    bool trail = false;
};

// After start_up, before the first frame: the keys go through window_proc as the window's own
// key presses would, in the order SPACE, F2, F5, F7, F6, F1, each pressed until its setting
// has the wanted value.
void reach_start_settings(SceneStore& store, Platform& platform, FrameThreads& threads,
                          const StartSettings& settings);
