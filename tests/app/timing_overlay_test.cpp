// The means of the timing strip and of --fps, which start again whenever the mode changes, and
// the strip's text.
#include <gtest/gtest.h>

#include "app/mode_frame_times.h"
#include "app/timing_overlay.h"
#include "scene/scene_store.h"

namespace {

using Clock = ModeFrameTimes::Clock;
using std::chrono::milliseconds;

// One frame from at: drawing for the first span, presenting for the second.
void frame(ModeFrameTimes& times, Clock::time_point& at, RenderMode mode, int drawing_ms, int presenting_ms) {
    times.frame_started(at);
    at += milliseconds(drawing_ms);
    times.frame_drawn(at, mode);
    at += milliseconds(presenting_ms);
    times.frame_presented(at);
    at += milliseconds(2);  // the sleep and the message, in neither mean
}

TEST(ModeFrameTimes, MeansAreOfTheFramesSinceTheModeLastChanged) {
    ModeFrameTimes times;
    Clock::time_point at{};
    EXPECT_EQ(times.frames(), 0u);
    frame(times, at, RenderMode::environment_mapping, 2, 1);
    frame(times, at, RenderMode::environment_mapping, 4, 3);
    EXPECT_EQ(times.frames(), 2u);
    EXPECT_DOUBLE_EQ(times.mean_drawing_ms(), 3.0);
    EXPECT_DOUBLE_EQ(times.mean_presenting_ms(), 2.0);

    const Clock::time_point mode_changed = at;
    frame(times, at, RenderMode::bump_mapping, 10, 5);
    EXPECT_EQ(times.frames(), 1u);
    EXPECT_DOUBLE_EQ(times.mean_drawing_ms(), 10.0);
    EXPECT_DOUBLE_EQ(times.mean_presenting_ms(), 5.0);
    EXPECT_EQ(times.first_started(), mode_changed);

    times.restart();
    EXPECT_EQ(times.frames(), 0u);
    frame(times, at, RenderMode::bump_mapping, 6, 1);
    EXPECT_DOUBLE_EQ(times.mean_drawing_ms(), 6.0);
}

TEST(TimingOverlay, TextNamesTheMeansAndEverySettingInItsFixedWidth) {
    auto store = make_scene_store();
    ModeFrameTimes times;
    EXPECT_EQ(overlay_text(times, *store, 1),
              "draw/present -/- ms obj 0 proj 0 stripes noise trail off 1 thr" + std::string(12, ' '));

    Clock::time_point at{};
    frame(times, at, RenderMode::environment_mapping, 12, 1);
    store->object_source = ObjectSource::tube;
    store->texture_projection = projection_spherical;
    store->texture_choice = texture_logo;
    store->height_source = height_from_texture_grey;
    store->trail_effect = trail_on;
    const std::string text = overlay_text(times, *store, 16);
    EXPECT_EQ(text, "draw/present 12.00/1.00 ms obj 4 proj 3 logo texture trail on 16 thr" + std::string(6, ' '));
    EXPECT_EQ(text.size(), static_cast<std::size_t>(overlay_characters));
    // Beside the 36 characters of the name from x = 10 on, and within the client area.
    EXPECT_GE(overlay_x, 10 + 36 * 8);
    EXPECT_LE(overlay_x + overlay_characters * 8, client_width);
}

}  // namespace
