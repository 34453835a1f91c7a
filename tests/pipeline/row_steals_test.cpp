/*
 * Exercises RowSteals, through which a part that is out of work takes rows from a piece another
 * part is drawing. The owner announces its piece with begin, the thief asks with take or ask, and
 * the owner settles the ask by giving rows in hand_over_at or by closing the piece with end. Some
 * tests run the thief on a thread of its own; others step through ask and answer_of on one thread,
 * so that the order of ask, answer and withdrawal is fixed.
 */
#include "pipeline/row_steals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>

namespace {

constexpr std::uint32_t chunks = 10;
// With no patience, answer_of and take withdraw an ask that has no answer yet; an hour lets the
// threaded tests settle by the owner's action instead of a timeout.
constexpr std::chrono::nanoseconds no_patience{0};
constexpr std::chrono::hours endless_patience{1};

void expect_piece(const std::optional<BandPiece>& piece, const BandPiece& expected) {
    // This ends only the helper when there is no piece, which keeps the lines below from reading
    // an empty optional; the calling test goes on.
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->band, expected.band);
    EXPECT_EQ(piece->rows.first, expected.rows.first);
    EXPECT_EQ(piece->rows.end, expected.rows.end);
    EXPECT_EQ(piece->first_chunk, expected.first_chunk);
    EXPECT_EQ(piece->first_entry, expected.first_entry);
}

// Part 1 asks part 0, which draws piece, for rows; once asked, part 0 does what owner does.
// The thief waits as long as it takes, so the owner's answer always reaches it.
template <class Owner>
std::optional<BandPiece> taken_while(RowSteals& steals, const BandPiece& piece, Owner owner) {
    steals.begin(0, piece);
    std::optional<BandPiece> taken;
    std::thread thief([&] { taken = steals.take(1, chunks, endless_patience); });
    // Owner may run only once the ask has arrived, or its look would find nothing to answer. The
    // loop has no time limit.
    while (!steals.asked(0)) {
    }
    // Owner has to settle the ask, by a hand-over or by end, since the join waits for the thief's
    // answer.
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
    // Rows 100 to 201 are 101 rows, split at 100 + 101 / 2 = 150: the owner keeps 50 and the thief
    // gets 51. Chunk 4 and entry 7 come from the hand_over_at call, not from the zeros given to
    // begin.
    expect_piece(taken, {3, {150, 201}, 4, 7});
    EXPECT_EQ(rows.first, 100);
    EXPECT_EQ(rows.end, 150);
}

TEST(RowSteals, TheLastChunkAndAnEndedPieceAreNotSplit) {
    RowSteals steals(2);
    RowBand rows = {0, 100};
    const auto in_last_chunk = taken_while(steals, {0, rows, 0, 0}, [&] {
        // Chunk 9 of 10 is the last, so the ask is refused and the rows stay whole; end then
        // releases the waiting thief without a piece.
        steals.reached_chunk(0, chunks - 1);
        EXPECT_FALSE(steals.hand_over_at(0, chunks - 1, chunks, 0, rows));
        steals.end(0);
    });
    EXPECT_FALSE(in_last_chunk);
    EXPECT_EQ(rows.end, 100);
    // The owner does not look at the ask at all here; end alone has to settle it.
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

// The ask and its settling in both orders, step by step on one thread: part 0 draws a piece
// of rows, and part 1 has asked it for some.
class AskedOwner : public testing::Test {
protected:
    void asked_while_drawing(std::uint32_t band, RowBand rows) {
        steals.begin(0, {band, rows, 0, 0});
        // Ask returns the number of the part it asked, without waiting for the answer.
        ASSERT_EQ(steals.ask(1, chunks), std::optional<std::uint32_t>{0});
        EXPECT_TRUE(steals.asked(0));
    }
    RowSteals steals{2};
};

TEST_F(AskedOwner, AnAskTakenBackBeforeTheOwnerLooksLeavesTheOwnersRowsWhole) {
    RowBand rows = {0, 100};
    asked_while_drawing(2, rows);
    // The withdrawal also clears the ask on the owner's side, which is why the later hand_over_at
    // refuses and leaves rows alone.
    EXPECT_FALSE(steals.answer_of(0, no_patience));
    EXPECT_FALSE(steals.asked(0));
    EXPECT_FALSE(steals.hand_over_at(0, 3, chunks, 5, rows));
    EXPECT_EQ(rows.first, 0);
    EXPECT_EQ(rows.end, 100);
    // The owner can be asked again, and answers the new ask.
    ASSERT_EQ(steals.ask(1, chunks), std::optional<std::uint32_t>{0});
    EXPECT_TRUE(steals.hand_over_at(0, 4, chunks, 6, rows));
    expect_piece(steals.answer_of(0, no_patience), {2, {50, 100}, 4, 6});
    EXPECT_EQ(rows.end, 50);
    steals.end(0);
}

TEST_F(AskedOwner, AnAnswerGivenAsThePatienceRunsOutIsStillTaken) {
    RowBand rows = {10, 30};
    asked_while_drawing(1, rows);
    EXPECT_TRUE(steals.hand_over_at(0, 0, chunks, 0, rows));
    // The owner has already cut its rows to 10 to 20, so this answer has to be taken even with no
    // patience left: if it were dropped, nobody would draw rows 20 to 30.
    expect_piece(steals.answer_of(0, no_patience), {1, {20, 30}, 0, 0});
    EXPECT_EQ(rows.end, 20);
    steals.end(0);
}

TEST_F(AskedOwner, AnAskTakenBackBeforeTheOwnerEndsLetsItEnd) {
    asked_while_drawing(0, {0, 100});
    EXPECT_FALSE(steals.answer_of(0, no_patience));
    steals.end(0);
    // Once the piece has ended, part 0 has nothing to offer and the ask finds no owner.
    EXPECT_FALSE(steals.ask(1, chunks));
}

TEST(RowSteals, AnOwnerThatNeverLooksGivesNoneAndKeepsItsRows) {
    RowSteals steals(2);
    RowBand rows = {0, 100};
    steals.begin(0, {0, rows, 0, 0});
    EXPECT_FALSE(steals.take(1, chunks, no_patience));
    EXPECT_FALSE(steals.hand_over_at(0, 1, chunks, 0, rows));
    EXPECT_EQ(rows.end, 100);
    steals.end(0);
}

}  // namespace
