// --overlay: the right part of the text strip, beside the 36 characters of the mode name and
// never over the view, shows this mode's mean drawing and presenting milliseconds since the
// mode last changed, and the settings: object, texture projection, texture, height source,
// trail and threads.
#pragma once

#include <cstdint>
#include <string>

#include "app/main_loop.h"
#include "app/mode_frame_times.h"

struct SceneStore;

// The overlay's text starts at (overlay_x, 10), past the mode name's columns 10 to 297, and
// always takes overlay_characters cells, so that a shorter text covers a longer one.
inline constexpr int overlay_x = 306;
inline constexpr int overlay_characters = 74;

// "draw/present 12.34/1.23 ms obj 0 proj 3 stripes noise trail off 1 thr", padded to
// overlay_characters; the milliseconds read "-" before the mode's first frame has ended.
std::string overlay_text(const ModeFrameTimes& times, const SceneStore& store, std::uint32_t threads);

// Passes every mark on to the run's own observer and writes the overlay into each frame.
class TimingOverlay final : public LoopObserver {
public:
    TimingOverlay(LoopObserver& run, std::uint32_t threads) : run_(run), threads_(threads) {}

    bool may_start(std::uint64_t iteration) override;
    void frame_rendered(std::uint64_t iteration, const SceneStore& store) override;
    void label_written(Platform& platform, const SceneStore& store) override;
    void frame_presented(std::uint64_t iteration) override;
    void message_handled(const Message& message, const SceneStore& store) override {
        run_.message_handled(message, store);
    }

private:
    LoopObserver& run_;
    std::uint32_t threads_;
    ModeFrameTimes times_;
};
