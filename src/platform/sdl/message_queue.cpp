/*
 * Collapses neighbouring mouse moves: move (1,1), move (5,5), key, move (9,9) leaves three
 * entries.
 */
#include "platform/sdl/message_queue.h"

void enqueue_message(std::deque<Message>& queue, const Message& message) {
    if (message.kind == MessageKind::mouse_move && !queue.empty() &&
        queue.back().kind == MessageKind::mouse_move) {
        queue.back() = message;
        return;
    }
    queue.push_back(message);
}
