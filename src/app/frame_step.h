// One step of the frame loop, as the main loop and the bench run it alike: the frame drawn,
// frame_counter advanced, the view presented with the mode name written over it.
#pragma once

#include "pipeline/render_frame.h"

class FrameThreads;
class Platform;
struct SceneStore;

// What a frame step tells as it goes, the end of each stage of render_frame among it; every
// mark is empty unless a run wants it.
class FrameStepWatcher : public RenderStageWatcher {
public:
    // The frame as drawn, before frame_counter advances.
    virtual void frame_drawn(const SceneStore& /*store*/) {}
    // After the mode name has been written, before the client area is presented: what a run
    // writes into the strip beside the name is in this frame's picture.
    virtual void label_written(Platform& /*platform*/, const SceneStore& /*store*/) {}
    // After the mode name has been written and the client area presented.
    virtual void frame_presented() {}
};

// render_frame over the threads, frame_counter on by one (wrapping after 255), present_view,
// the mode name at (10, 10) and present(). The name takes the strip's columns 10 to 297.
void frame_step(SceneStore& store, FrameThreads& threads, Platform& platform,
                FrameStepWatcher& watcher);
