#include "scene/scene_store.h"
#include "shading/textures.h"

namespace {

// The white stripes carry a top byte of 255, the red ones 0.
constexpr std::uint32_t stripe_white = 0xFFFFFFFFu;
constexpr std::uint32_t stripe_red = 0x00FF0000u;
constexpr int stripe_width = 16;

}  // namespace

void make_stripe_texture(SceneStore& store) {
    for (int i = 0; i < map_pixels; ++i) {
        const int column = i % map_size;
        store.texture[i] = (column / stripe_width) % 2 == 0 ? stripe_white : stripe_red;
    }
}
