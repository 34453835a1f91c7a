#include "pipeline/row_steals.h"

#include "scene/processor_calls.h"

RowSteals::RowSteals(std::uint32_t parts) : slots_(parts) {}

void RowSteals::begin(std::uint32_t part, const BandPiece& piece) {
    Slot& slot = slots_[part];
    slot.band.store(piece.band, std::memory_order_relaxed);
    slot.first.store(piece.rows.first, std::memory_order_relaxed);
    slot.end.store(piece.rows.end, std::memory_order_relaxed);
    slot.chunk.store(piece.first_chunk, std::memory_order_relaxed);
    slot.state.store(drawing, std::memory_order_release);
}

bool RowSteals::answer(Slot& slot, RowBand given, std::uint32_t chunk, std::uint32_t entry) {
    // Written before the answer is settled, read only after: a part whose ask was taken back
    // reads nothing, and another ask is answered only by the owner, which writes them again.
    slot.given_first.store(given.first, std::memory_order_relaxed);
    slot.given_end.store(given.end, std::memory_order_relaxed);
    slot.given_chunk.store(chunk, std::memory_order_relaxed);
    slot.given_entry.store(entry, std::memory_order_relaxed);
    // Releases the pixels of the faces before this one too, which the taker's rows now hold.
    std::uint32_t state = asked_state;
    return slot.state.compare_exchange_strong(state, answered, std::memory_order_acq_rel,
                                              std::memory_order_relaxed);
}

bool RowSteals::hand_over_at(std::uint32_t part, std::uint32_t chunk, std::uint32_t chunks,
                             std::uint32_t entry, RowBand& rows) {
    Slot& slot = slots_[part];
    if (slot.state.load(std::memory_order_relaxed) != asked_state) return false;
    if (!worth_splitting(rows.end - rows.first, chunks - chunk)) {
        answer(slot, {rows.end, rows.end}, chunk, entry);
        return false;
    }
    const std::int32_t split = rows.first + (rows.end - rows.first) / 2;
    // Takers choosing whom to ask may see the old end a moment longer, which only makes the
    // piece look bigger than it is.
    if (!answer(slot, {split, rows.end}, chunk, entry)) return false;
    slot.end.store(split, std::memory_order_relaxed);
    rows.end = split;
    return true;
}

void RowSteals::end(std::uint32_t part) {
    Slot& slot = slots_[part];
    for (;;) {
        std::uint32_t state = drawing;
        if (slot.state.compare_exchange_weak(state, idle, std::memory_order_acq_rel)) return;
        // Asked after the last look: nothing is left to give (an ask taken back meanwhile
        // leaves the slot drawing again). Answered: the taker has not read the answer yet,
        // and the slot is not reused before it has.
        if (state == asked_state) answer(slot, {0, 0}, 0, 0);
        if (state == answered) pause_while_polling();
    }
}

std::optional<std::uint32_t> RowSteals::ask(std::uint32_t thief, std::uint32_t chunks) {
    for (;;) {
        // The biggest piece by rows times chunks left, as their owners last told them.
        std::optional<std::uint32_t> victim;
        std::int64_t biggest = 0;
        for (std::uint32_t part = 0; part < slots_.size(); ++part) {
            Slot& slot = slots_[part];
            if (part == thief || slot.state.load(std::memory_order_relaxed) != drawing) continue;
            const std::int32_t rows = slot.end.load(std::memory_order_relaxed) -
                                      slot.first.load(std::memory_order_relaxed);
            const std::uint32_t chunks_left = chunks - slot.chunk.load(std::memory_order_relaxed);
            if (!worth_splitting(rows, chunks_left)) continue;
            const std::int64_t size = std::int64_t{rows} * chunks_left;
            if (size > biggest) {
                biggest = size;
                victim = part;
            }
        }
        if (!victim) return std::nullopt;
        std::uint32_t state = drawing;
        if (slots_[*victim].state.compare_exchange_strong(state, asked_state,
                                                          std::memory_order_acq_rel)) {
            return victim;
        }
    }
}

std::optional<BandPiece> RowSteals::answer_of(std::uint32_t owner,
                                              std::chrono::nanoseconds patience) {
    Slot& slot = slots_[owner];
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::uint32_t state = slot.state.load(std::memory_order_acquire);
    while (state != answered) {
        if (std::chrono::steady_clock::now() >= deadline) {
            state = asked_state;
            if (slot.state.compare_exchange_strong(state, drawing, std::memory_order_acquire)) {
                return std::nullopt;
            }
            // The owner answered at that moment.
            break;
        }
        pause_while_polling();
        state = slot.state.load(std::memory_order_acquire);
    }
    const BandPiece piece = {slot.band.load(std::memory_order_relaxed),
                             {slot.given_first.load(std::memory_order_relaxed),
                              slot.given_end.load(std::memory_order_relaxed)},
                             slot.given_chunk.load(std::memory_order_relaxed),
                             slot.given_entry.load(std::memory_order_relaxed)};
    // The owner may now be asked again, or end its piece.
    slot.state.store(drawing, std::memory_order_release);
    return piece;
}

std::optional<BandPiece> RowSteals::take(std::uint32_t thief, std::uint32_t chunks,
                                         std::chrono::nanoseconds patience) {
    while (const std::optional<std::uint32_t> owner = ask(thief, chunks)) {
        const std::optional<BandPiece> piece = answer_of(*owner, patience);
        if (!piece) return std::nullopt;
        if (piece->rows.first < piece->rows.end) return piece;
    }
    return std::nullopt;
}
