#include "app/main_loop.h"


#include "scene/scene_store.h"
#include "app/window_proc.h"
#include "pipeline/render_frame.h"
#include "pipeline/render_modes.h"

namespace {

// The 900 x 600 view is stretched into 900 x 630 rows from row 30: the lowest 30 rows of the
// destination fall below the client area and are clipped, so about 571 rows stay visible.
inline constexpr Rect view_source = {0, 0, view_width, view_height};
inline constexpr Rect view_destination = {0, 30, client_width, client_height};

}  // namespace

int main_loop(SceneStore& store, Platform& platform, LoopObserver& observer) {
    for (std::uint64_t iteration = 0; observer.may_start(iteration); ++iteration) {
        render_frame(store);
        observer.frame_rendered(iteration, store);
        store.frame_counter = (store.frame_counter + 1) % 256;

        platform.stretch_image(store.color_buffer, view_width, view_height, view_source, view_destination);
        platform.text_out(10, 10, render_mode_name(store.render_mode));
        platform.present();
        observer.frame_presented(iteration);
        platform.sleep_ms(2);

        // At most one message per frame: held keys and mouse movement queue up and are
        // handled one per frame.
        if (platform.peek_message()) {
            Message message = platform.get_message();
            if (message.kind == MessageKind::quit) return message.exit_code;
            window_proc(store, platform, message);
            observer.message_handled(message, store);
        }
    }
    return 0;
}
