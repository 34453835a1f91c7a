#include "app/window_proc.h"

#include "app/mesh_preparation.h"
#include "app/scene_store.h"
#include "model/builtin_objects.h"
#include "model/model_file.h"
#include "model/model_writers.h"
#include "shading/light_maps.h"
#include "shading/lights.h"

namespace {

inline constexpr Rect text_strip = {0, 0, client_width, 30};

void load_object_source(SceneStore& store) {
    switch (store.object_source) {
        case 1:
            load_logo_object(store);
            break;
        case 2:
            load_tetrahedron_object(store);
            break;
        default:
            // The bytes kept since start-up, not the file on disk: it may have gone since.
            read_model_file(store);
            break;
    }
}

void next_object_source(SceneStore& store) {
    store.object_source = static_cast<std::uint8_t>((store.object_source + 1) % object_source_count);
    load_object_source(store);
    prepare_new_mesh(store);
}

void new_lights(SceneStore& store) {
    new_random_lights(store);
    normalise_light_directions(store);
    build_light_map(store);
    build_spot_map(store);
}

void key_down(SceneStore& store, Platform& platform, std::uint32_t key) {
    switch (key) {
        case vk_space:
            store.render_mode = static_cast<std::uint8_t>((store.render_mode + 1) % render_mode_count);
            // Blackened so that the next, possibly shorter, name is not drawn over the old one.
            platform.fill_rect(text_strip, 0x000000);
            break;
        case vk_tab:
            new_lights(store);
            break;
        case vk_f1:
            store.trail_effect = static_cast<std::uint8_t>(~store.trail_effect);
            break;
        case vk_f2:
            next_object_source(store);
            break;
        case vk_f3:
        case vk_add:
            // A float product is rounded to single: 300 x 1.2 gives 360, then x 0.8 gives 288.
            store.view_scale = store.view_scale * zoom_in_factor;
            break;
        case vk_f4:
        case vk_subtract:
            store.view_scale = store.view_scale * zoom_out_factor;
            break;
        case vk_f8:
            write_asc(store);
            write_3ds(store);
            break;
        case vk_escape:
            platform.post_quit_message(0);
            break;
        default:
            break;
    }
}

}  // namespace

void window_proc(SceneStore& store, Platform& platform, const Message& message) {
    switch (message.kind) {
        case MessageKind::key_down:
            key_down(store, platform, message.key);
            break;
        case MessageKind::left_button_up:
            store.drag_active = 0;
            break;
        case MessageKind::destroy:
            platform.post_quit_message(0);
            break;
        case MessageKind::left_button_down:
        case MessageKind::mouse_move:
        case MessageKind::quit:
            break;
    }
}
