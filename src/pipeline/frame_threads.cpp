#include "pipeline/frame_threads.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "scene/processor_calls.h"

#include "pipeline/usable_cpus.h"

namespace {

// The stages of a frame follow each other within microseconds, and a thread that finished its
// share early may wait for the slowest part for a good share of a stage, so a waiting thread
// polls for about a stage of a big frame before it sleeps: a sleeping thread takes 10 to 100
// microseconds to wake (the longer under a hypervisor), which the frame would wait for. It
// does not poll longer, so that an idle program soon gives the cores back. The clock is read
// between runs of polls, each run a microsecond or two.
constexpr auto polling_time = std::chrono::milliseconds(1);
constexpr int polls_between_clock_reads = 64;

// Bands when there are several parts: two per part, so that the second band of a part the
// system holds back goes to another, but no more than eight in all unless there are more parts
// (then one each). A face drawn in two bands is set up in each, and on a dense mesh the narrow
// bands in the middle of the view hold mostly such faces: at eight parts, sixteen bands cost
// more than the sharing of the second bands gains.
constexpr std::uint32_t bands_per_part = 2;
constexpr std::uint32_t most_shared_bands = 8;

std::uint32_t band_count_of(std::uint32_t parts) {
    if (parts == 1) return 1;
    return std::max(parts, std::min(parts * bands_per_part, most_shared_bands));
}

std::uint32_t parts_of(std::uint32_t thread_count) {
    if (thread_count == 0) thread_count = usable_cpu_count();
    return std::min<std::uint32_t>(thread_count, view_height);
}

}  // namespace

std::uint32_t FrameThreads::wait_for_change(const std::atomic<std::uint32_t>& value,
                                            std::uint32_t seen) {
    const auto sleep_at = std::chrono::steady_clock::now() + polling_time;
    do {
        for (int polls = 0; polls < polls_between_clock_reads; ++polls) {
            const std::uint32_t now = value.load(std::memory_order_acquire);
            if (now != seen) return now;
            pause_while_polling();
        }
    } while (std::chrono::steady_clock::now() < sleep_at);
    // The count goes up before the value is read again and the change is made before the
    // count is read, both in the one order of sequentially consistent operations: either the
    // waker sees a sleeper or the sleeper sees the change.
    std::unique_lock lock(sleep_mutex_);
    sleepers_.fetch_add(1);
    woken_.wait(lock, [&] { return value.load() != seen; });
    sleepers_.fetch_sub(1);
    return value.load(std::memory_order_acquire);
}

void FrameThreads::wake_sleepers() {
    if (sleepers_.load() == 0) return;
    const std::lock_guard lock(sleep_mutex_);
    woken_.notify_all();
}

FrameThreads::FrameThreads(std::uint32_t thread_count) : wanted_(parts_of(thread_count)), count_(1) {
    workers_.reserve(wanted_ - 1);
    for (std::uint32_t part = 1; part < wanted_; ++part) {
        try {
            workers_.emplace_back([this, part] { work(part); });
        } catch (const std::system_error&) {
            break;
        }
        ++count_;
    }
    row_tallies_.resize(std::size_t{count_} * tally_stride);
    const std::uint32_t bands = band_count_of(count_);
    band_shares_.emplace(count_);
    chunk_shares_.emplace(count_);
    row_steals_.emplace(count_);
    for (std::uint32_t index = 0; index < bands; ++index) bands_.push_back(view_band(index, bands));
    band_of_row_.resize(view_height);
    mark_band_rows();
}

void FrameThreads::mark_band_rows() {
    for (std::uint32_t index = 0; index < band_count(); ++index) {
        std::fill(band_of_row_.begin() + bands_[index].first,
                  band_of_row_.begin() + bands_[index].end, static_cast<std::uint16_t>(index));
    }
}

FrameThreads::~FrameThreads() {
    stopping_ = true;
    generation_.fetch_add(1);
    wake_sleepers();
    for (std::thread& worker : workers_) worker.join();
}

void FrameThreads::balance_bands() {
    std::uint64_t row_costs[view_height];
    std::uint64_t total = 0;
    std::uint32_t cost = 0;
    for (int row = 0; row < view_height; ++row) {
        for (std::uint32_t part = 0; part < count_; ++part) cost += row_tally(part)[row];
        row_costs[row] = cost;
        total += cost;
    }
    if (total == 0) return;
    const std::uint32_t bands = band_count();
    std::uint64_t reached = 0;  // the cost of the rows before row
    std::int32_t row = 0;
    for (std::uint32_t index = 0; index + 1 < bands; ++index) {
        const std::int32_t first = row;
        const std::uint64_t share = total * (index + 1) / bands;
        // At least one row each, and one left for every band after this one.
        const std::int32_t end_limit = view_height - static_cast<std::int32_t>(bands - index - 1);
        reached += row_costs[row++];
        while (row < end_limit && reached < share) reached += row_costs[row++];
        bands_[index] = {first, row};
    }
    bands_[bands - 1] = {row, view_height};
    mark_band_rows();
}

RowBand FrameThreads::part_rows(std::uint32_t part) const {
    const IndexRange owned = part_range(part, count_, band_count());
    return {bands_[owned.first].first, bands_[owned.end - 1].end};
}

std::uint32_t FrameThreads::start_face_listing(std::uint32_t count) {
    while (face_chunks_.size() < count) {
        FaceChunk& chunk = *face_chunks_.emplace_back(std::make_unique<FaceChunk>());
        // Left unset (as make_unique_for_overwrite would, which the web build's library lacks):
        // the listing writes every entry before a band reads it.
        chunk.faces.reset(new std::uint16_t[std::size_t{band_count()} * band_stride]);
        chunk.band_counts.resize(band_count());
    }
    return ++listings_;
}

void FrameThreads::run_erased(Call call, void* job) {
    if (workers_.empty()) {
        call(job, 0);
        return;
    }
    call_ = call;
    job_ = job;
    unfinished_.store(static_cast<std::uint32_t>(workers_.size()), std::memory_order_relaxed);
    generation_.fetch_add(1);
    wake_sleepers();
    call(job, 0);
    for (std::uint32_t left = unfinished_.load(std::memory_order_acquire); left != 0;) {
        left = wait_for_change(unfinished_, left);
    }
}

void FrameThreads::work(std::uint32_t part) {
    // From 0, not from the current generation: a run that began before this thread did moved
    // the generation from 0 and waits for this part.
    for (std::uint32_t done = 0;;) {
        done = wait_for_change(generation_, done);
        if (stopping_) return;
        // The next run cannot store another job before this part has finished.
        call_(job_, part);
        if (unfinished_.fetch_sub(1) == 1) wake_sleepers();
    }
}
