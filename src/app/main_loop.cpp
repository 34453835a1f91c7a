#include "app/main_loop.h"


#include "scene/scene_store.h"
#include "app/present_view.h"
#include "app/window_proc.h"
#include "pipeline/render_frame.h"
#include "pipeline/render_modes.h"

int main_loop(SceneStore& store, Platform& platform, LoopObserver& observer,
              FrameThreads& threads) {
    for (std::uint64_t iteration = 0; observer.may_start(iteration); ++iteration) {
        render_frame(store, threads);
        observer.frame_rendered(iteration, store);
        store.frame_counter = (store.frame_counter + 1) % 256;

        present_view(store, platform);
        platform.text_out(10, 10, render_mode_name(store.render_mode));
        platform.present();
        observer.frame_presented(iteration);
        platform.sleep_ms(2);

        // At most one message per frame: held keys and mouse movement queue up and are
        // handled one per frame.
        if (platform.peek_message()) {
            Message message = platform.get_message();
            if (message.kind == MessageKind::quit) return message.exit_code;
            window_proc(store, platform, threads, message);
            observer.message_handled(message, store);
        }
    }
    return 0;
}
