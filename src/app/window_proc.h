// The window's message handler: key commands, the left button and closing the window.
#pragma once

#include "platform/platform.h"

class FrameThreads;
struct SceneStore;

// Object sources that F2 cycles through, from the loaded model file on.
inline constexpr int object_source_count = 5;

// Each command changes one setting and at once rebuilds what depends on it, so the next frame
// shows the change; TAB builds the new light maps on threads. Keys without a command do nothing.
void window_proc(SceneStore& store, Platform& platform, FrameThreads& threads,
                 const Message& message);
