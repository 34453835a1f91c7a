// The order in which window-system input reaches the program.
#pragma once

#include <deque>

#include "platform/platform.h"

// Appends the message, except that a mouse move replaces a mouse move still waiting at the end
// of the queue: the pointer moves faster than the loop takes one message a frame, and only its
// latest position matters until a button or a key comes between.
void enqueue_message(std::deque<Message>& queue, const Message& message);
