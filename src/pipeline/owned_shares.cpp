/*
 * Hands out item numbers through one atomic counter per part: reset puts each counter at the start
 * of its part's run, and take claims from the caller's own counter before trying the others.
 */
#include "pipeline/owned_shares.h"

#include "pipeline/frame_threads.h"

OwnedShares::OwnedShares(std::uint32_t parts) : shares_(parts) {}

void OwnedShares::reset(std::uint32_t items) {
    items_ = items;
    const auto parts = static_cast<std::uint32_t>(shares_.size());
    for (std::uint32_t part = 0; part < parts; ++part) {
        const IndexRange range = part_range(part, parts, items);
        shares_[part].next.store(range.first, std::memory_order_relaxed);
        shares_[part].end = range.end;
    }
}

std::uint32_t OwnedShares::take(std::uint32_t part) {
    const auto parts = static_cast<std::uint32_t>(shares_.size());
    // The other parts from the next one round, so that parts out of work spread over them.
    for (std::uint32_t step = 0; step < parts; ++step) {
        Share& share = shares_[(part + step) % parts];
        if (share.next.load(std::memory_order_relaxed) >= share.end) continue;
        // Another part may claim the last item between the load and this add, so the number is
        // checked again.
        const std::uint32_t item = share.next.fetch_add(1, std::memory_order_relaxed);
        if (item < share.end) return item;
    }
    return items_;
}
