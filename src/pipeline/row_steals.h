// Rows handed from a part still drawing a band to a part out of work. A band's faces must
// reach each of its rows in stored order, so a band is not split by faces; it is split by
// rows where its owner stands between two chunks: the rows below the split then get the
// chunks before it from the owner and the rest from the part that took them, which is the
// same order. A part that ran out of bands so takes the lower half of the biggest piece still
// being drawn, again and again, and the parts end within about a chunk of each other however
// unevenly the bands were cut or the system held a part back.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "raster/scan/row_band.h"

// Rows of one band from an entry of a chunk's list on: the faces that the band's lists hold
// from entry first_entry of chunk first_chunk onwards, drawn in rows.
struct BandPiece {
    std::uint32_t band;
    RowBand rows;
    std::uint32_t first_chunk;
    std::uint32_t first_entry;
};

// Whether a piece with rows rows and chunks_left chunks still to draw (the current one
// included) is worth halving: the taker sets up again every face that reaches both halves,
// which the rest of a last chunk hardly repays.
constexpr bool worth_splitting(std::int32_t rows, std::uint32_t chunks_left) {
    return rows >= 2 && chunks_left >= 2;
}

class RowSteals {
public:
    explicit RowSteals(std::uint32_t parts);

    // Part starts drawing piece. Its previous piece has ended.
    void begin(std::uint32_t part, const BandPiece& piece);
    // Part is drawing chunk of its piece, told to takers.
    void reached_chunk(std::uint32_t part, std::uint32_t chunk) {
        slots_[part].chunk.store(chunk, std::memory_order_relaxed);
    }
    // Whether another part asks for some of part's rows; the owner looks between a few faces.
    bool asked(std::uint32_t part) const {
        return slots_[part].state.load(std::memory_order_relaxed) == asked_state;
    }
    // Part was asked and is about to draw entry of chunk of chunks in its piece's rows, rows:
    // when the piece is worth splitting, the lower half of rows goes to the part that asked
    // from this entry on and rows keeps the upper half. Returns whether rows changed.
    bool hand_over_at(std::uint32_t part, std::uint32_t chunk, std::uint32_t chunks,
                      std::uint32_t entry, RowBand& rows);
    // Part has drawn its piece; one that asks for it now is refused.
    void end(std::uint32_t part);
    // A piece taken from the biggest piece another part is drawing of a frame of chunks
    // chunks, or none when no piece is worth splitting or an owner asked did not answer
    // within patience: the system has then most likely taken it off its core, and its rows
    // are better left to it than waited for.
    std::optional<BandPiece> take(std::uint32_t thief, std::uint32_t chunks,
                                  std::chrono::nanoseconds patience = default_patience);

    // The steps of take. Part thief asks the part drawing the biggest piece worth splitting;
    // returns that part, or none when there is no such piece.
    std::optional<std::uint32_t> ask(std::uint32_t thief, std::uint32_t chunks);
    // The answer of owner, asked, within patience: a piece, empty when refused; or none when
    // the ask was taken back unanswered. An answer given at the moment the patience ran out
    // is still read, and one taken back is never given: both sides settle the ask with a
    // compare-exchange from asked, and only one of them wins.
    std::optional<BandPiece> answer_of(std::uint32_t owner, std::chrono::nanoseconds patience);

    // An owner drawing looks every few faces, a couple of microseconds apart.
    static constexpr std::chrono::nanoseconds default_patience{10'000};

private:
    enum State : std::uint32_t { idle, drawing, asked_state, answered };
    // One cache line each: the owner's updates of its chunk do not take the lines of others.
    // The piece's fields are read by other parts only to choose whom to ask; the answer is
    // read after the state says answered.
    struct alignas(64) Slot {
        std::atomic<std::uint32_t> state{idle};
        std::atomic<std::uint32_t> band{0};
        std::atomic<std::int32_t> first{0};
        std::atomic<std::int32_t> end{0};
        std::atomic<std::uint32_t> chunk{0};
        // The rows handed over and where they start; an empty band is a refusal.
        std::atomic<std::int32_t> given_first{0};
        std::atomic<std::int32_t> given_end{0};
        std::atomic<std::uint32_t> given_chunk{0};
        std::atomic<std::uint32_t> given_entry{0};
    };
    // Whether the answer reached the part that asked, which may have taken its ask back.
    static bool answer(Slot& slot, RowBand given, std::uint32_t chunk, std::uint32_t entry);
    std::vector<Slot> slots_;
};
