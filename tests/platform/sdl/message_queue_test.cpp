/*
 * Checks how a queue of messages grows when each new one goes in through enqueue_message. A mouse
 * move replaces a move waiting at the back of the queue, while button and key messages are always
 * added and so keep the moves on either side apart. The small builders make the messages, and
 * queued feeds them in order into an empty queue.
 */
#include "platform/sdl/message_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Message move(int x, int y) {
    return {.kind = MessageKind::mouse_move, .x = static_cast<std::int16_t>(x), .y = static_cast<std::int16_t>(y)};
}
Message down(int x, int y) {
    return {.kind = MessageKind::left_button_down, .x = static_cast<std::int16_t>(x), .y = static_cast<std::int16_t>(y)};
}
Message f2() { return {.kind = MessageKind::key_down, .key = vk_f2}; }

std::deque<Message> queued(const std::vector<Message>& messages) {
    std::deque<Message> queue;
    for (const Message& m : messages) enqueue_message(queue, m);
    return queue;
}

}  // namespace

TEST(MessageQueue, ABurstOfMovesLeavesOnlyTheLatestWaiting) {
    std::vector<Message> burst;
    for (int i = 0; i < 300; ++i) burst.push_back(move(500 + i % 400, 230 + i % 300));
    const std::deque<Message> queue = queued(burst);
    ASSERT_EQ(queue.size(), 1u);
    // The last move has i = 299, so (799, 529) is what must remain.
    EXPECT_EQ(queue.front().x, 500 + 299 % 400);
    EXPECT_EQ(queue.front().y, 230 + 299 % 300);
}

TEST(MessageQueue, MovesOnEitherSideOfAButtonOrKeyStayApart) {
    const std::deque<Message> queue =
        queued({move(1, 1), down(2, 2), move(3, 3), move(4, 4), f2(), move(5, 5)});
    ASSERT_EQ(queue.size(), 5u);
    EXPECT_EQ(queue[0].x, 1);
    EXPECT_EQ(queue[1].kind, MessageKind::left_button_down);
    EXPECT_EQ(queue[2].x, 4);
    EXPECT_EQ(queue[3].kind, MessageKind::key_down);
    EXPECT_EQ(queue[4].x, 5);
}

TEST(MessageQueue, OtherMessagesAreNeverMerged) {
    EXPECT_EQ(queued({f2(), f2(), down(1, 1), down(1, 1)}).size(), 4u);
}
