// Items shared out over the parts of a run, each part owning an equal run of them: a part takes
// its own items in order, then, once they are gone, items that other parts have not yet taken.
// A part the system holds back so delays the run by the item it is on at most, while the
// others mostly work on their own items, whose data their own caches hold from earlier stages.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

class OwnedShares {
public:
    explicit OwnedShares(std::uint32_t parts);

    // Items 0 to items - 1 untaken, part p owning part_range(p, parts, items). Not during a run.
    void reset(std::uint32_t items);
    // The next item for part, or items when none is left. Any number of parts at the same time.
    std::uint32_t take(std::uint32_t part);

private:
    // One cache line each, so that a part taking its own items does not take the line of
    // another part's counter.
    struct alignas(64) Share {
        std::atomic<std::uint32_t> next{0};
        std::uint32_t end = 0;
    };
    std::vector<Share> shares_;
    std::uint32_t items_ = 0;
};
