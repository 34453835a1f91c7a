// The two x86 instructions beyond SSE2 the program uses, and their forms on other processors
// (WebAssembly's SSE2 intrinsics included, which have neither):
// a fast-running counter whose low bits seed the random generator, and the hint a thread gives
// while it polls a value another thread is about to change.
#pragma once

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#include <x86intrin.h>
#else
#include <ctime>
#include <thread>
#endif

// The time-stamp counter; elsewhere the monotonic clock in nanoseconds, whose low bits run as
// fast.
inline std::uint64_t cycle_count() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u +
           static_cast<std::uint64_t>(now.tv_nsec);
#endif
}

// pause on x86, yield on ARM; elsewhere the thread gives up the rest of its time slice.
inline void pause_while_polling() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#elif defined(__aarch64__) || defined(__arm__)
    asm volatile("yield");
#else
    std::this_thread::yield();
#endif
}
