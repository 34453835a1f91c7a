// The page as the window: the client area shown in the <canvas id="canvas"> of index.html, the
// canvas's keys and mouse as messages, the message box an element over the canvas, and files
// the program writes offered as downloads. The page's own loop (its animation frames) runs
// the frames, so nothing here waits.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/client_area_platform.h"

class WebPlatform final : public ClientAreaPlatform {
public:
    // Listens to the canvas's keys and mouse from now on.
    WebPlatform();

    // Copies the client area into the canvas (putImageData).
    void present() override;
    // The time until the next animation frame is the wait.
    void sleep_ms(int) override {}

    bool peek_message() override { return !queue_.empty(); }
    // Nothing queued: an "other" message, since a page cannot wait for input in a frame.
    Message get_message() override;
    // The quit message comes before everything still queued, which is dropped.
    void post_quit_message(int exit_code) override;

    // Shows the text in the page's message element until its OK button is pressed.
    void message_box(std::string_view text) override;
    // Unavailable: the page's own file picker and drop target open models.
    DialogResult open_file_dialog() override;

    // The browser downloads the file of the program's file system under its own name, which is
    // then removed (the next screenshot takes the same name again).
    void offer_download(const std::string& path);

    // For the event callbacks.
    void queue(const Message& message) { queue_.push_back(message); }

private:
    std::deque<Message> queue_;
    std::vector<std::uint8_t> rgba_;  // the client area as the canvas takes it
};
