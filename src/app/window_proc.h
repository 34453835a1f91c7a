// The window's message handler: key commands, the left button and closing the window.
#pragma once

#include "platform/platform.h"

struct SceneStore;

// Object sources that F2 cycles through, from the loaded model file on.
inline constexpr int object_source_count = 5;

// Each command changes one setting and at once rebuilds what depends on it, so the next frame
// shows the change. Keys without a command do nothing.
void window_proc(SceneStore& store, Platform& platform, const Message& message);
