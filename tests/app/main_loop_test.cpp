#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app_fixture.h"
#include "support/calling_thread.h"

namespace {

// Records what the loop shows an observer, and stops after a fixed number of iterations.
class Recorder final : public LoopObserver {
public:
    explicit Recorder(std::uint64_t iterations) : iterations_(iterations) {}

    bool may_start(std::uint64_t iteration) override { return iteration < iterations_; }
    void frame_rendered(std::uint64_t iteration, const SceneStore& store) override {
        EXPECT_EQ(iteration, frame_counters.size());
        frame_counters.push_back(store.frame_counter);
        render_modes.push_back(static_cast<int>(store.render_mode));
        messages_before.push_back(messages);
    }
    void message_handled(const Message&, const SceneStore&) override { ++messages; }

    std::vector<std::uint32_t> frame_counters;
    std::vector<int> render_modes;
    std::vector<int> messages_before;  // messages handled before each iteration's frame
    int messages = 0;

private:
    std::uint64_t iterations_;
};

}  // namespace

class MainLoop : public StartedApp {};

TEST_F(MainLoop, FirstFrameUsesCounterZeroAndTheCounterWrapsAfter256) {
    start();
    Recorder recorder(257);
    EXPECT_EQ(main_loop(*store, *platform, recorder, calling_thread()), 0);
    ASSERT_EQ(recorder.frame_counters.size(), 257u);
    for (std::uint32_t i = 0; i < 256; ++i) ASSERT_EQ(recorder.frame_counters[i], i);
    EXPECT_EQ(recorder.frame_counters[256], 0u);
    EXPECT_EQ(store->frame_counter, 1u);
}

TEST_F(MainLoop, TakesAtMostOneMessagePerIterationAndNoneOnWait) {
    start("SPACE SPACE wait SPACE");
    Recorder recorder(6);
    main_loop(*store, *platform, recorder, calling_thread());
    EXPECT_EQ(recorder.messages_before, (std::vector<int>{0, 1, 2, 2, 3, 3}));
    EXPECT_EQ(recorder.render_modes, (std::vector<int>{3, 4, 5, 5, 6, 6}));
}

TEST_F(MainLoop, EscapeEndsTheLoopAfterTheNextFrameAndDropsWhatFollows) {
    start("F1 ESC SPACE F1");
    Recorder recorder(10);
    EXPECT_EQ(main_loop(*store, *platform, recorder, calling_thread()), 0);
    EXPECT_EQ(recorder.frame_counters.size(), 3u);  // F1's frame, ESC's frame, one frame more
    EXPECT_EQ(store->render_mode, RenderMode::environment_mapping);
    EXPECT_EQ(store->trail_effect, trail_on);
}

TEST_F(MainLoop, ShowsTheViewStretchedBelowTheStripAndTheThirtySixCharacterName) {
    start();
    Recorder recorder(1);
    main_loop(*store, *platform, recorder, calling_thread());
    const ClientImage& client = platform->client_image();

    // 600 rows stretched to 630 from row 30: client row 30 + d shows view row d x 600 / 630,
    // and the 30 rows that would follow row 629 are clipped.
    for (int d = 0; d < 600; ++d) {
        const int row = d * 600 / 630;
        for (int x = 0; x < client_width; x += 149) {
            ASSERT_EQ(client.pixel(x, 30 + d), store->color_buffer[row * view_width + x] & 0xFFFFFFu) << x << "," << d;
        }
    }

    ClientImage name_only;
    name_only.text_out(10, 10, "Spherical Environment Mapping       ");
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < client_width; ++x) ASSERT_EQ(client.pixel(x, y), name_only.pixel(x, y)) << x << "," << y;
    }
    // Thirty-six opaque cells of 8 pixels from x = 10: the padding spaces are drawn too.
    EXPECT_EQ(client.pixel(10 + 36 * 8 - 1, 12), 0xFFFFFFu);
    EXPECT_EQ(client.pixel(10 + 36 * 8, 12), window_background);
}
