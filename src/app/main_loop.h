// The frame loop: one frame step (draw, present, write the mode name), sleep, handle at most
// one message.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/platform.h"

class FrameThreads;
struct SceneStore;

// What a run may add to the loop without changing it: an end after some iterations, and a
// look at each iteration's frame, client area and handled message. The window run adds nothing.
class LoopObserver {
public:
    virtual ~LoopObserver() = default;
    // Asked before every iteration; the window run never stops by itself.
    virtual bool may_start(std::uint64_t /*iteration*/) { return true; }
    // Right after render_frame, before frame_counter advances.
    virtual void frame_rendered(std::uint64_t /*iteration*/, const SceneStore& /*store*/) {}
    // After the mode name has been written, before the client area is presented.
    virtual void label_written(Platform& /*platform*/, const SceneStore& /*store*/) {}
    // After the mode name has been written and the client area presented.
    virtual void frame_presented(std::uint64_t /*iteration*/) {}
    // After window_proc has handled a message.
    virtual void message_handled(const Message& /*message*/, const SceneStore& /*store*/) {}
};

// Runs until the quit message is taken, or until the observer declines an iteration (exit
// code 0). Returns the exit code of the quit message. The frames are drawn by threads.
int main_loop(SceneStore& store, Platform& platform, LoopObserver& observer,
              FrameThreads& threads);

// One iteration of the loop, for a platform whose own loop calls it (the browser's animation
// frames): the quit message's exit code once it is taken, otherwise nothing. The observer is
// not asked whether the iteration may start.
std::optional<int> loop_iteration(SceneStore& store, Platform& platform, LoopObserver& observer,
                                  FrameThreads& threads, std::uint64_t iteration);
