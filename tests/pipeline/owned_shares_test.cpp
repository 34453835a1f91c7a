/*
 * Checks the sharing out of numbered items among parts. After reset each part owns a run of items;
 * take hands out its own first, then those left in other parts' runs, and returns the item count
 * when nothing is left. Reset comes before the parts start taking.
 */
#include "pipeline/owned_shares.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "pipeline/frame_threads.h"

namespace {

TEST(OwnedShares, APartTakesItsOwnItemsInOrderThenTheOthersFromTheNextPartOn) {
    OwnedShares shares(3);
    shares.reset(7);  // parts own 0-1, 2-3 and 4-6
    std::vector<std::uint32_t> taken;
    for (std::uint32_t item = shares.take(1); item < 7; item = shares.take(1))
        taken.push_back(item);
    EXPECT_EQ(taken, (std::vector<std::uint32_t>{2, 3, 4, 5, 6, 0, 1}));
}

// With two parts and three items, part 0 owns item 0 and part 1 owns 1 and 2. The second take of
// part 0 therefore gets 2 from part 1.
TEST(OwnedShares, NothingLeftGivesTheItemCountAndResetStartsAgain) {
    OwnedShares shares(2);
    shares.reset(0);
    EXPECT_EQ(shares.take(0), 0u);
    shares.reset(3);
    EXPECT_EQ(shares.take(1), 1u);
    EXPECT_EQ(shares.take(0), 0u);
    EXPECT_EQ(shares.take(0), 2u);
    EXPECT_EQ(shares.take(0), 3u);
    EXPECT_EQ(shares.take(1), 3u);
}

TEST(OwnedShares, PartsTakingAtOnceGetEveryItemExactlyOnce) {
    FrameThreads threads(7);
    OwnedShares shares(threads.count());
    constexpr std::uint32_t items = 1'000;
    std::vector<std::atomic<int>> takes(items);
    for (int run = 0; run < 50; ++run) {
        shares.reset(items);
        // Part 0 takes none of its own until the others are done, so its items are taken by them.
        std::atomic<std::uint32_t> others_done{0};
        threads.run([&](std::uint32_t part) {
            if (part == 0) {
                // This wait ends only if the other parts run at the same time as part 0.
                while (others_done.load() + 1 < threads.count()) {
                }
            }
            for (std::uint32_t item = shares.take(part); item < items; item = shares.take(part))
                ++takes[item];
            if (part != 0) ++others_done;
        });
    }
    for (std::uint32_t item = 0; item < items; ++item)
        EXPECT_EQ(takes[item], 50) << "item " << item;
}

}  // namespace
