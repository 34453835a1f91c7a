// The headless platform's message queue, message box and dialog.
#include "platform/headless/headless_platform.h"

#include <iostream>

// Replays a fixed script as a message queue: peek_message looks at the front entry and get_message
// takes it. A quit from post_quit_message is held apart from the script and answered ahead of it,
// once, after which the queue alone decides again.
HeadlessPlatform::HeadlessPlatform(std::vector<ScriptedInput> input)
    : queue_(input.begin(), input.end()) {}

bool HeadlessPlatform::peek_message() {
    if (pending_quit_) {
        return true;
    }
    if (queue_.empty()) {
        return false;
    }
    // The peek that reports an empty entry also removes it: with wait, SPACE queued, the first
    // peek returns false and the second true.
    if (!queue_.front()) {
        queue_.pop_front();
        return false;
    }
    return true;
}

Message HeadlessPlatform::get_message() {
    if (pending_quit_) {
        const Message quit{.kind = MessageKind::quit, .exit_code = *pending_quit_};
        pending_quit_.reset();
        return quit;
    }
    // A wait entry only means something to peek_message; a taker skips it.
    while (!queue_.empty() && !queue_.front()) {
        queue_.pop_front();
    }
    if (queue_.empty()) {
        return Message{.kind = MessageKind::quit, .exit_code = 0};
    }
    const Message next = *queue_.front();
    queue_.pop_front();
    return next;
}

void HeadlessPlatform::post_quit_message(int exit_code) {
    queue_.clear();
    pending_quit_ = exit_code;
}

void HeadlessPlatform::message_box(std::string_view text) {
    std::cerr << "Error: " << text << '\n';
}

DialogResult HeadlessPlatform::open_file_dialog() {
    return {DialogResult::Status::unavailable, "",
            "a headless run shows no dialog; name the model file instead"};
}
