// A platform without a display: the client area is an image in memory and the message queue
// is a script fixed before the first frame. Used by tests, benchmarks and image dumps.
//
//   auto parsed = parse_input_tokens({"SPACE wait ESC"});
//   if (!parsed.error.empty()) { report parsed.error }
//   HeadlessPlatform platform(std::move(parsed.input));
//   ... main loop ...; write_png(path, platform.client_image().pixels().data(), client_width,
//                                client_height);
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "platform/client_area_platform.h"
#include "platform/headless/input_tokens.h"

class HeadlessPlatform final : public ClientAreaPlatform {
public:
    explicit HeadlessPlatform(std::vector<ScriptedInput> input = {});

    // Nothing to show, and no reason to wait: a headless run goes as fast as its frames.
    void present() override {}
    void sleep_ms(int) override {}

    // A "wait" entry at the front makes this return false once (and is used up). After the
    // script runs out it returns false for good.
    bool peek_message() override;
    // With nothing left to take there is no input that could ever arrive, so rather than wait
    // for ever this returns the quit message with exit code 0.
    Message get_message() override;
    // The quit message comes before everything still queued, which is dropped.
    void post_quit_message(int exit_code) override;

    // Writes the text to standard error.
    void message_box(std::string_view text) override;
    // Always unavailable: a headless run names its model.
    DialogResult open_file_dialog() override;

private:
    std::deque<ScriptedInput> queue_;
    std::optional<int> pending_quit_;
};
