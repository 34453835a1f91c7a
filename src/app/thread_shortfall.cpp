/*
 * Compares the threads started with those wanted and writes one note when they differ; equal
 * counts print nothing.
 */
#include "app/thread_shortfall.h"

#include <iostream>

#include "pipeline/frame_threads.h"

void tell_thread_shortfall(const FrameThreads& threads) {
    if (threads.count() == threads.wanted()) return;
    std::cerr << "quoravel: the system started only " << threads.count() << " of " << threads.wanted()
              << " drawing threads; going on with " << threads.count()
              << " (the frames are the same for every count)\n";
}
