#include "pipeline/row_steals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <thread>

namespace {

constexpr std::uint32_t chunks = 10;

// Part 1 asks part 0, which draws piece, for rows; once asked, part 0 does what owner does.
template <class Owner>
std::optional<BandPiece> taken_while(RowSteals& steals, const BandPiece& piece, Owner owner) {
    steals.begin(0, piece);
    std::optional<BandPiece> taken;
    std::thread thief([&] { taken = steals.take(1, chunks); });
    while (!steals.asked(0)) {
    }
    owner();
    thief.join();
    return taken;
}

TEST(RowSteals, APartOutOfWorkTakesTheLowerHalfOfTheRowsFromTheOwnersNextLookOn) {
    RowSteals steals(2);
    RowBand rows = {100, 201};
    const auto taken = taken_while(steals, {3, rows, 0, 0}, [&] {
        EXPECT_TRUE(steals.hand_over_at(0, 4, chunks, 7, rows));
        steals.end(0);
    });
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->band, 3u);
    EXPECT_EQ(taken->rows.first, 150);
    EXPECT_EQ(taken->rows.end, 201);
    EXPECT_EQ(taken->first_chunk, 4u);
    EXPECT_EQ(taken->first_entry, 7u);
    EXPECT_EQ(rows.first, 100);
    EXPECT_EQ(rows.end, 150);
}

TEST(RowSteals, TheLastChunkAndAnEndedPieceAreNotSplit) {
    RowSteals steals(2);
    RowBand rows = {0, 100};
    const auto in_last_chunk = taken_while(steals, {0, rows, 0, 0}, [&] {
        steals.reached_chunk(0, chunks - 1);
        EXPECT_FALSE(steals.hand_over_at(0, chunks - 1, chunks, 0, rows));
        steals.end(0);
    });
    EXPECT_FALSE(in_last_chunk);
    EXPECT_EQ(rows.end, 100);
    const auto ended = taken_while(steals, {0, rows, 0, 0}, [&] { steals.end(0); });
    EXPECT_FALSE(ended);
}

TEST(RowSteals, NoPieceWorthSplittingGivesNone) {
    RowSteals steals(3);
    EXPECT_FALSE(steals.take(1, chunks));
    steals.begin(0, {0, {5, 6}, 0, 0});           // one row
    steals.begin(2, {1, {0, 100}, chunks - 1, 0});  // the last chunk
    EXPECT_FALSE(steals.take(1, chunks));
    steals.end(0);
    steals.end(2);
}

}  // namespace
