// Random light values (TAB) and unit light directions.
#include "scene/random.h"
#include "scene/scene_store.h"
#include "scene/vector_ops.h"
#include "shading/lights.h"

namespace {

constexpr std::uint16_t ColourQuad::*colour_channels[3] = {&ColourQuad::blue, &ColourQuad::green,
                                                           &ColourQuad::red};

}  // namespace

// Thirteen draws per light, in this order; the fourth channels of diffuse and ambient and the
// exponent are not drawn, so random lights keep the power 8.
void new_random_lights(SceneStore& store) {
    seed_random(store);
    for (LightRecord& light : store.lights) {
        light.direction.x = static_cast<float>((random_range(store, 0, 800) - 400) / 400.0);
        light.direction.y = static_cast<float>((random_range(store, 0, 800) - 400) / 400.0);
        light.direction.z = static_cast<float>(-random_range(store, 0, 1000) / 500.0);
        light.specular.blue = random_range(store, 220, 255);
        light.specular.green = random_range(store, 220, 255);
        light.specular.red = random_range(store, 220, 255);
        light.specular.fourth = random_range(store, 220, 255);
        for (auto channel : colour_channels) {
            light.diffuse.*channel =
                random_range(store, 100, static_cast<std::int16_t>(light.specular.*channel));
        }
        for (auto channel : colour_channels) {
            light.ambient.*channel =
                random_range(store, 1, static_cast<std::int16_t>(light.diffuse.*channel));
        }
    }
}

void normalise_light_directions(SceneStore& store) {
    for (LightRecord& light : store.lights) {
        vec_normalise(light.direction);
    }
}
