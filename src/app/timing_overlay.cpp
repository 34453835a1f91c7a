/*
 * Times frames by standing between the main loop and the run's own observer: it reads the clock at
 * the start, drawn and presented marks, passes every mark on, and writes the means gathered so far
 * into the text strip.
 */
#include "app/timing_overlay.h"

#include <cstdio>

#include "scene/scene_store.h"

namespace {

const char* texture_word(std::uint8_t texture) { return texture == texture_stripes ? "stripes" : "logo"; }
const char* height_word(std::uint8_t source) { return source == height_from_random ? "noise" : "texture"; }

}  // namespace

std::string overlay_text(const ModeFrameTimes& times, const SceneStore& store, std::uint32_t threads) {
    char milliseconds[32] = "-/-";
    if (times.frames() > 0) {
        std::snprintf(milliseconds, sizeof milliseconds, "%.2f/%.2f", times.mean_drawing_ms(), times.mean_presenting_ms());
    }
    char text[160];
    std::snprintf(text, sizeof text, "draw/present %s ms obj %d proj %d %s %s trail %s %u thr", milliseconds,
                  static_cast<int>(store.object_source), static_cast<int>(store.texture_projection),
                  texture_word(store.texture_choice), height_word(store.height_source),
                  store.trail_effect == trail_off ? "off" : "on", threads);
    std::string padded = text;
    // Pads a short text and cuts a long one: a text of 69 characters gains 5 spaces, one of 80
    // loses its last 6.
    padded.resize(overlay_characters, ' ');
    return padded;
}

bool TimingOverlay::may_start(std::uint64_t iteration) {
    // The run's observer decides first, so a frame it refuses is never timed.
    if (!run_.may_start(iteration)) return false;
    times_.frame_started(ModeFrameTimes::Clock::now());
    return true;
}

void TimingOverlay::frame_rendered(std::uint64_t iteration, const SceneStore& store) {
    // The clock is read before run_ hears of the mark, so its work here does not count as drawing.
    times_.frame_drawn(ModeFrameTimes::Clock::now(), store.render_mode);
    run_.frame_rendered(iteration, store);
}

void TimingOverlay::label_written(Platform& platform, const SceneStore& store) {
    run_.label_written(platform, store);
    platform.text_out(overlay_x, 10, overlay_text(times_, store, threads_));
}

void TimingOverlay::frame_presented(std::uint64_t iteration) {
    times_.frame_presented(ModeFrameTimes::Clock::now());
    run_.frame_presented(iteration);
}
