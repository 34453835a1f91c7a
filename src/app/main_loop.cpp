/*
 * Repeats a frame step, a short sleep and the handling of at most one message, until the observer
 * declines an iteration or a quit message is taken. main_loop counts the iterations and
 * loop_iteration runs one of them. IterationMarks stands between frame_step and the observer and
 * adds the iteration number, which frame_step does not know.
 */
#include "app/main_loop.h"

#include "app/frame_step.h"
#include "app/window_proc.h"

namespace {

// The observer's frame marks, told with the iteration they belong to.
class IterationMarks final : public FrameStepWatcher {
public:
    IterationMarks(LoopObserver& observer, std::uint64_t iteration)
        : observer_(observer), iteration_(iteration) {}
    void frame_drawn(const SceneStore& store) override {
        observer_.frame_rendered(iteration_, store);
    }
    void label_written(Platform& platform, const SceneStore& store) override {
        observer_.label_written(platform, store);
    }
    void frame_presented() override { observer_.frame_presented(iteration_); }

private:
    LoopObserver& observer_;
    std::uint64_t iteration_;
};

}  // namespace

std::optional<int> loop_iteration(SceneStore& store, Platform& platform, LoopObserver& observer,
                                  FrameThreads& threads, std::uint64_t iteration) {
    IterationMarks marks(observer, iteration);
    frame_step(store, threads, platform, marks);
    platform.sleep_ms(2);

    // At most one message per frame: held keys and mouse movement queue up and are handled
    // one per frame.
    if (platform.peek_message()) {
        Message message = platform.get_message();
        // Quit is answered here, so neither window_proc nor message_handled sees it; the frame of
        // this iteration has already been presented.
        if (message.kind == MessageKind::quit) return message.exit_code;
        window_proc(store, platform, threads, message);
        observer.message_handled(message, store);
    }
    return std::nullopt;
}

int main_loop(SceneStore& store, Platform& platform, LoopObserver& observer,
              FrameThreads& threads) {
    for (std::uint64_t iteration = 0; observer.may_start(iteration); ++iteration) {
        // The test asks whether there is a code, not whether it is non-zero, so a quit with code 0
        // ends the loop too.
        if (const std::optional<int> exit_code = loop_iteration(store, platform, observer, threads, iteration)) {
            return *exit_code;
        }
    }
    return 0;
}
