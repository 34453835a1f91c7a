// The band threads of a frame: a fixed pool, started once, that runs one job in every part at
// the same time. A frame's stages split their work by parts: the vertices into one equal share
// per part; the faces into chunks and the view's rows into bands, one or two owned by each
// part, which clears their rows and draws them unless it falls behind: a part that runs out of
// its own takes those no one has begun (OwnedShares), and then the lower rows of the biggest
// band still being drawn (RowSteals), so that the parts end within a few faces of each other
// and a part the system holds back delays the frame by the band it is on at most. Which rows
// a band or a piece of it holds never changes a pixel, so the bands can follow the work: a
// stage tallies the work of each row and the bands are cut where each gets about the same
// share.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "pipeline/owned_shares.h"
#include "pipeline/row_steals.h"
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
    // One band on one thread, else two per part up to eight bands in all, and one per part
    // from eight parts on.
    std::uint32_t band_count() const { return static_cast<std::uint32_t>(bands_.size()); }
    // Equal bands until balance_bands sets them.
    RowBand band(std::uint32_t index) const { return bands_[index]; }
    // The rows of the bands that part owns when they are shared out (OwnedShares).
    RowBand part_rows(std::uint32_t part) const;
    // The bands and the chunks of faces of a frame, shared out over the parts.
    OwnedShares& band_shares() { return *band_shares_; }
    OwnedShares& chunk_shares() { return *chunk_shares_; }
    // The rows of bands being drawn, handed to parts out of bands.
    RowSteals& row_steals() { return *row_steals_; }
    // The index of the band that holds row, for the rows 0 to view_height - 1.
    std::uint16_t band_of_row(std::int32_t row) const { return band_of_row_[row]; }

    // The work of each row, counted by one part over its share of a stage: view_height + 1
    // cells as differences, so that a run of rows first to last - 1 adds at cell first and
    // takes at cell last. The cells wrap as unsigned numbers; only their sums are read.
    std::uint32_t* row_tally(std::uint32_t part) {
        return row_tallies_.data() + std::size_t{part} * tally_stride;
    }
    // Cuts the bands where the tallies of every part, summed, give each about the same share
    // of the whole; every band keeps at least one row.
    void balance_bands();

    // The faces of one chunk of the stored order that reach each band, in stored order, as
    // offsets from the chunk's first face: band b's band_counts[b] faces start at
    // faces[b * band_stride]. Each band has room for every face of the chunk, so that a face
    // is written straight to its bands' lists as it is met; the room is only address space
    // until a list reaches it. The bands' lists start a cache line apart from a multiple of
    // 4 KB, so that the lists a part writes at the same time do not share cache sets. The lists
    // of a chunk are written by one part, which then stores the listing's number; they are kept
    // from frame to frame, so that their storage is allocated once.
    static constexpr std::uint32_t faces_per_chunk = 2'048;
    static constexpr std::uint32_t band_stride = faces_per_chunk + 32;
    struct FaceChunk {
        std::unique_ptr<std::uint16_t[]> faces;
        std::vector<std::uint16_t> band_counts;
        std::atomic<std::uint32_t> listing{0};
        // The start of band's list.
        std::uint16_t* band_list(std::uint32_t band) const {
            return faces.get() + std::size_t{band} * band_stride;
        }
    };
    // Makes at least count chunks, each with room and a count for every band, and returns a
    // listing number that none of them holds yet. Not while a job runs.
    std::uint32_t start_face_listing(std::uint32_t count);
    FaceChunk& face_chunk(std::uint32_t index) { return *face_chunks_[index]; }
    const FaceChunk& face_chunk(std::uint32_t index) const { return *face_chunks_[index]; }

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
    // band_of_row_ after the bands are set.
    void mark_band_rows();
    // Returns once value differs from seen.
    std::uint32_t wait_for_change(const std::atomic<std::uint32_t>& value, std::uint32_t seen);
    // After a change that a thread may be sleeping on.
    void wake_sleepers();

    // Each part's tally starts on a cache line of its own, so that parts counting at the same
    // time do not take each other's lines.
    static constexpr std::size_t tally_stride = (view_height + 1 + 15) / 16 * 16;

    std::uint32_t wanted_;
    std::uint32_t count_;
    std::vector<RowBand> bands_;
    std::vector<std::uint16_t> band_of_row_;
    std::vector<std::uint32_t> row_tallies_;
    std::vector<std::unique_ptr<FaceChunk>> face_chunks_;
    std::optional<OwnedShares> band_shares_;
    std::optional<OwnedShares> chunk_shares_;
    std::optional<RowSteals> row_steals_;
    std::uint32_t listings_ = 0;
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
    // The threads asleep or about to sleep are counted, so that a change no one sleeps on
    // takes neither the mutex nor a notification.
    std::atomic<std::uint32_t> sleepers_{0};
    std::mutex sleep_mutex_;
    std::condition_variable woken_;
};
