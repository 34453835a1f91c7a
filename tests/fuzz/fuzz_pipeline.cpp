// Fuzzing harness of the whole way from file bytes to pixels: the reader that the kind test
// names, the mesh preparation, and one frame in the render mode the input chooses, so that one
// execution is one frame. The last six bytes are the view settings, the bytes before them the
// model file:
//   trail (bit 0) and render mode (bits 1 to 7, modulo the mode count), frame counter,
//   view_scale as a little-endian float.
// The zoom keys multiply view_scale without bound, so every non-negative float up to infinity
// can be reached; a NaN cannot and is read as infinity.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "fuzz_harness.h"
#include "model/model_file.h"
#include "pipeline/render_frame.h"
#include "pipeline/threaded_preparation.h"
#include "shading/height_map.h"
#include "shading/scene_preparation.h"
#include "shading/textures.h"
#include "support/calling_thread.h"

namespace {

constexpr std::size_t settings_bytes = 6;

// The lights, maps and texture of start-up, made once: no input changes them. The height map's
// noise comes from a fixed seed so that a kept input fails again the same way.
SceneStore& lit_store() {
    static SceneStore& store = []() -> SceneStore& {
        SceneStore& s = fuzz_store();
        s.fixed_random_seed = 1;
        relight(s, calling_thread());
        build_height_map(s);
        make_stripe_texture(s);
        return s;
    }();
    return store;
}

float view_scale_from(const std::uint8_t* bytes) {
    float scale = 0;
    std::memcpy(&scale, bytes, sizeof scale);
    scale = std::fabs(scale);
    return std::isnan(scale) ? INFINITY : scale;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < settings_bytes) return 0;
    SceneStore& store = lit_store();
    const std::uint8_t* settings = data + size - settings_bytes;
    // A vector made from a range holds exactly its bytes, so a read past them is caught.
    keep_model_file(store, std::vector<std::uint8_t>(data, settings));
    read_model_file(store);
    check_mesh(store);
    prepare_new_mesh(store);

    // A trail fades what is in the colour buffer, which must not be the last input's frame.
    std::fill(std::begin(store.color_buffer), std::end(store.color_buffer), 0u);
    store.trail_effect = (settings[0] & 1) != 0 ? trail_on : trail_off;
    store.frame_counter = settings[1];
    store.view_scale = view_scale_from(settings + 2);
    store.render_mode = static_cast<RenderMode>((settings[0] >> 1) % render_mode_count);
    render_frame(store);
    return 0;
}
