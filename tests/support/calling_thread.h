// For tests that run the program's stages in process: frame threads of the calling thread
// alone, which start no thread and can be shared by every test of a program.
#pragma once

#include "pipeline/frame_threads.h"

inline FrameThreads& calling_thread() {
    static FrameThreads threads(1);
    return threads;
}
