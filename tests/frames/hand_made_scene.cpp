#include "hand_made_scene.h"

#include <algorithm>

#include "pipeline/threaded_preparation.h"
#include "shading/height_map.h"
#include "shading/textures.h"
#include "support/calling_thread.h"

namespace {

// Unit normals, chosen so that neighbouring corners read different light map cells.
constexpr Vector3 facing_viewer = {0.0f, 0.0f, -1.0f};
constexpr Vector3 right_up = {0.6f, 0.0f, -0.8f};
constexpr Vector3 up = {0.0f, -0.6f, -0.8f};
constexpr Vector3 left_down = {-0.48f, 0.36f, -0.8f};
constexpr Vector3 down_sideways = {0.28f, 0.96f, 0.0f};
constexpr Vector3 left = {-0.8f, 0.0f, -0.6f};
constexpr Vector3 right_up_back = {0.36f, -0.48f, -0.8f};

// The texel under the corner's position in the view, scaled to the texture and kept inside it,
// so that every face shows the stripes and none is dropped by the mapped modes' range test.
TexCoord texture_position(int sx, int sy) {
    return {static_cast<std::int16_t>(std::clamp(sx * 511 / 899, 0, 511)),
            static_cast<std::int16_t>(std::clamp(sy * 511 / 599, 0, 511))};
}

struct PlacedCorner {
    int sx;
    int sy;
    int z;
    Vector3 normal;
};

void add_face(SceneStore& store, const PlacedCorner (&corners)[3]) {
    std::uint16_t index[3];
    for (int k = 0; k < 3; ++k) {
        const PlacedCorner& c = corners[k];
        index[k] = store.vertex_count++;
        store.model_vertices[index[k]] = {static_cast<float>(c.sx - screen_center_x),
                                          static_cast<float>(c.sy - screen_center_y),
                                          static_cast<float>(c.z - depth_offset)};
        store.vertex_normals[index[k]] = c.normal;
        store.tex_coords[index[k]] = texture_position(c.sx, c.sy);
    }
    store.faces[store.face_count++] = {index[0], index[1], index[2]};
}

}  // namespace

void place_hand_made_mesh(SceneStore& store) {
    store.vertex_count = 0;
    store.face_count = 0;
    add_face(store,
             {{200, 100, 1100, facing_viewer}, {700, 120, 1100, facing_viewer}, {450, 520, 1100, facing_viewer}});
    add_face(store, {{380, 330, 950, right_up}, {520, 340, 950, up}, {440, 450, 950, left_down}});
    add_face(store, {{250, 200, 900, left}, {650, 230, 1150, right_up_back}, {460, 160, 1000, right_up}});
    add_face(store, {{450, 350, 950, up}, {600, 380, 950, up}, {470, 470, 950, left}});
    add_face(store, {{-60, 480, 1050, left_down}, {160, 540, 1050, down_sideways}, {90, 680, 1000, right_up_back}});

    const PlacedCorner apex = {800, 300, 880, facing_viewer};
    const PlacedCorner base[4] = {{740, 240, 960, {-0.6f, -0.48f, -0.64f}},
                                  {860, 250, 960, {0.6f, -0.48f, -0.64f}},
                                  {850, 370, 960, {0.6f, 0.48f, -0.64f}},
                                  {745, 360, 960, {-0.6f, 0.48f, -0.64f}}};
    for (int side = 0; side < 4; ++side) {
        add_face(store, {apex, base[side], base[(side + 1) % 4]});
    }
}

std::unique_ptr<SceneStore> make_hand_made_scene(RenderMode render_mode,
                                                 std::uint32_t frame_counter) {
    auto store = make_scene_store();
    store->view_scale = 1.0f;
    store->render_mode = render_mode;
    store->frame_counter = frame_counter;
    place_hand_made_mesh(*store);
    relight(*store, calling_thread());
    make_stripe_texture(*store);
    // Heights from the stripes' grey rather than from noise, so that they do not hang on the
    // seed: white 255 and red 85, steps at every stripe edge for the bump modes to shade.
    store->height_source = height_from_texture_grey;
    build_height_map(*store);
    return store;
}
