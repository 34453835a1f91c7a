// The band threads of a frame: a fixed pool, started once, that runs one job in every part at
// the same time. A frame's stages split their work by parts: the view's rows into one band per
// part, the vertices and faces into one range per part. Which rows a band holds never changes
// a pixel, so the bands can follow the work: a stage tallies the work of each row and the
// bands are cut where each gets about the same share.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "raster/scan/row_band.h"

// The share of part index of count parts in items elements: elements first to end - 1.
struct IndexRange {
    std::uint32_t first;
    std::uint32_t end;
};

constexpr IndexRange part_range(std::uint32_t index, std::uint32_t count, std::uint32_t items) {
    return {static_cast<std::uint32_t>(std::uint64_t{index} * items / count),
            static_cast<std::uint32_t>(std::uint64_t{index + 1} * items / count)};
}

class FrameThreads {
public:
    // One part per thread, the calling thread included; 0 gives one per CPU the process may
    // run on (usable_cpu_count). The count is at most the view's 600 rows, so that every band
    // holds a row. When the system refuses a thread (a process or memory limit), the pool goes
    // on with those it got: the frames are the same for every count.
    explicit FrameThreads(std::uint32_t thread_count);
    ~FrameThreads();
    FrameThreads(const FrameThreads&) = delete;
    FrameThreads& operator=(const FrameThreads&) = delete;

    std::uint32_t count() const { return count_; }
    // The count asked for, which count() falls short of only when threads could not be started.
    std::uint32_t wanted() const { return wanted_; }
    // Equal bands until balance_bands sets them.
    RowBand band(std::uint32_t part) const { return bands_[part]; }

    // The work of each row, counted by one part over its share of a stage: view_height + 1
    // cells as differences, so that a run of rows first to last - 1 adds at cell first and
    // takes at cell last. The cells wrap as unsigned numbers; only their sums are read.
    std::uint32_t* row_tally(std::uint32_t part) {
        return row_tallies_.data() + std::size_t{part} * (view_height + 1);
    }
    // Cuts the bands where the tallies of every part, summed, give each about the same share
    // of the whole; every band keeps at least one row.
    void balance_bands();

    // Calls job(part) once for every part, part 0 on the calling thread, and returns when
    // every call has returned. Jobs must not call run themselves.
    template <class Job>
    void run(Job&& job) {
        run_erased([](void* j, std::uint32_t part) { (*static_cast<Job*>(j))(part); }, &job);
    }

private:
    using Call = void (*)(void*, std::uint32_t);
    void run_erased(Call call, void* job);
    void work(std::uint32_t part);
    // Returns once value differs from seen.
    std::uint32_t wait_for_change(const std::atomic<std::uint32_t>& value, std::uint32_t seen);
    // After a change that a thread may be sleeping on.
    void wake_sleepers();

    std::uint32_t wanted_;
    std::uint32_t count_;
    std::vector<RowBand> bands_;
    std::vector<std::uint32_t> row_tallies_;
    std::vector<std::thread> workers_;
    Call call_ = nullptr;
    void* job_ = nullptr;
    bool stopping_ = false;
    // Each run moves the generation on; a worker runs its part once per generation. The job
    // and the stop are stored before the generation moves, so a worker that sees the new
    // generation sees them too.
    std::atomic<std::uint32_t> generation_{0};
    std::atomic<std::uint32_t> unfinished_{0};
    // Sleeping is a condition variable rather than the atomics' own wait: the latter, where
    // the C++ library has no futex underneath (mingw-w64's libstdc++ 12), can miss a wake-up.
    std::mutex sleep_mutex_;
    std::condition_variable woken_;
};
