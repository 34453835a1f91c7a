// The colour of one light at one intensity, shared by both light maps.
#include "scene/rounding.h"
#include "shading/light_maps.h"

namespace {

std::uint32_t channel_value(double s, double p, std::uint16_t diffuse, std::uint16_t ambient,
                            std::uint16_t specular) {
    const auto total = static_cast<std::uint16_t>(ambient + specular + diffuse);
    // Three zero weights have no colour to give; the channel stays dark instead of 0 / 0.
    if (total == 0) {
        return 0;
    }
    const double c = (p * specular + s * diffuse + ambient) * specular / total;
    // For intensities of 0 to 1, c lies between 0 and the specular weight.
    return static_cast<std::uint32_t>(round_to_int32(c));
}

}  // namespace

std::uint32_t evaluate_light(double s, const LightRecord& light) {
    // The power by repeated squaring, as s^8 or s^64.
    const int squarings = light.exponent_select == 255 ? 6 : 3;
    double p = s;
    for (int i = 0; i < squarings; ++i) {
        p *= p;
    }
    const std::uint32_t blue = channel_value(s, p, light.diffuse.blue, light.ambient.blue,
                                             light.specular.blue);
    const std::uint32_t green = channel_value(s, p, light.diffuse.green, light.ambient.green,
                                              light.specular.green);
    const std::uint32_t red = channel_value(s, p, light.diffuse.red, light.ambient.red,
                                            light.specular.red);
    return blue + green * 256 + red * 65536;
}
