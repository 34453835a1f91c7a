#include "app/window_proc.h"

#include "app/screenshot.h"
#include "app/write_exports.h"
#include "editor/editor_mouse.h"
#include "editor/solids.h"
#include "model/builtin_objects.h"
#include "model/model_file.h"
#include "pipeline/threaded_preparation.h"
#include "scene/scene_store.h"
#include "shading/height_map.h"
#include "shading/lights.h"
#include "shading/scene_preparation.h"
#include "shading/tex_coords.h"
#include "shading/textures.h"

namespace {

inline constexpr Rect text_strip = {0, 0, client_width, 30};

void load_object_source(SceneStore& store) {
    switch (store.object_source) {
        case ObjectSource::logo:
            load_logo_object(store);
            break;
        case ObjectSource::tetrahedron:
            load_tetrahedron_object(store);
            break;
        case ObjectSource::lathe:
        case ObjectSource::tube:
            make_editor_solid(store);
            break;
        case ObjectSource::model_file:
            // The bytes kept since start-up, not the file on disk: it may have gone since.
            read_model_file(store);
            break;
    }
}

void next_object_source(SceneStore& store) {
    store.object_source = static_cast<ObjectSource>(
        (static_cast<int>(store.object_source) + 1) % object_source_count);
    load_object_source(store);
    // For every source, so a generated solid, already normalised by its generator, is
    // centred and scaled a second time.
    prepare_new_mesh(store);
}

void new_lights(SceneStore& store, FrameThreads& threads) {
    new_random_lights(store);
    relight(store, threads);
}

// A cyclic setting byte, one step on.
std::uint8_t next_of(std::uint8_t value, int count) { return static_cast<std::uint8_t>((value + 1) % count); }

void next_texture(SceneStore& store) {
    store.texture_choice = next_of(store.texture_choice, texture_choice_count);
    if (store.texture_choice == texture_stripes) {
        make_stripe_texture(store);
    } else {
        make_logo_texture(store);
    }
    // Always, so that a height map of the texture's grey follows the new texture.
    build_height_map(store);
}

void key_down(SceneStore& store, Platform& platform, FrameThreads& threads, std::uint32_t key) {
    switch (key) {
        case vk_space:
            store.render_mode = next_render_mode(store.render_mode);
            // Blackened so that the next, possibly shorter, name is not drawn over the old one.
            platform.fill_rect(text_strip, 0x000000);
            break;
        case vk_tab:
            new_lights(store, threads);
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
        case vk_f5:
            store.texture_projection = next_of(store.texture_projection, texture_projection_count);
            compute_tex_coords(store);
            break;
        case vk_f6:
            store.height_source = next_of(store.height_source, height_source_count);
            build_height_map(store);
            break;
        case vk_f7:
            next_texture(store);
            break;
        case vk_f8:
            write_exports(store);
            break;
        case vk_f9:
            save_screenshot(platform);
            break;
        case vk_escape:
            platform.post_quit_message(0);
            break;
        default:
            break;
    }
}

}  // namespace

void window_proc(SceneStore& store, Platform& platform, FrameThreads& threads,
                 const Message& message) {
    switch (message.kind) {
        case MessageKind::key_down:
            key_down(store, platform, threads, message.key);
            break;
        case MessageKind::destroy:
            platform.post_quit_message(0);
            break;
        case MessageKind::left_button_down:
            pick_panel_point(store, message.x, message.y);
            break;
        case MessageKind::mouse_move:
            drag_panel_point(store, message.x, message.y);
            break;
        case MessageKind::left_button_up:
            release_panel_point(store);
            break;
        case MessageKind::quit:
        case MessageKind::other:
            break;
    }
}
