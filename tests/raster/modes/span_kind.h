// A render mode's span as the tests see it: random instances of the mode and random end
// values of its attribute set, and one span drawn into a guarded view with either loop.
#pragma once

#include <cxxabi.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "raster/modes/flat_triangle.h"
#include "raster/scan/triangle_test_view.h"
#include "raster/scan/triangle_walk.h"

template <class Mode>
using DepthOf = typename Mode::Attributes::template Rule<0>::Pixel;

template <class Mode>
using ViewOf = GuardedView<DepthOf<Mode>>;

// A mode with a random face colour where it has one; modes without state have one instance.
template <class Mode>
Mode random_mode(std::mt19937& rng) {
    if constexpr (std::is_base_of_v<SolidColour, Mode>) {
        Mode mode{};
        mode.color = static_cast<std::uint32_t>(rng());
        return mode;
    } else {
        return Mode{};
    }
}

// A stored or candidate depth near the others, so that spans meet nearer, equal and farther
// cells: 24.8 depths of -40 to 40, or floats of 900 to 1100 with fractions of every size.
inline std::int32_t random_depth(std::mt19937& rng, std::int32_t) {
    return std::uniform_int_distribution<std::int32_t>(-40 * 256, 40 * 256)(rng);
}
inline float random_depth(std::mt19937& rng, float) {
    return std::uniform_real_distribution<float>(900.0f, 1100.0f)(rng);
}

// A value one edge hands a row: map coordinates and the like anywhere in the 24.8 form of
// 0 to 511, an integer colour channel 0 to 255.
template <class Rule>
typename Rule::End random_value(std::mt19937& rng, std::type_identity<Rule>) {
    return std::uniform_int_distribution<std::int32_t>(0, 511 * 256)(rng);
}
inline std::int32_t random_value(std::mt19937& rng, std::type_identity<GouraudChannel>) {
    return std::uniform_int_distribution<std::int32_t>(0, 255)(rng);
}

// Value I of a row end, by its rule; value 0 is the depth.
template <std::size_t I, class Rule>
typename Rule::End random_end_value(std::mt19937& rng) {
    if constexpr (I == 0) {
        return random_depth(rng, typename Rule::End{});
    } else {
        return random_value(rng, std::type_identity<Rule>{});
    }
}

// The values are drawn depth first, in the order of the set (a braced list keeps it).
template <class Mode>
typename Mode::Attributes::End random_end(std::mt19937& rng) {
    using Attributes = typename Mode::Attributes;
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return typename Attributes::End{
            random_end_value<I, typename Attributes::template Rule<I>>(rng)...};
    }(std::make_index_sequence<Attributes::count>{});
}

// The same end with its depth replaced.
template <class Mode>
typename Mode::Attributes::End with_depth(typename Mode::Attributes::End end, DepthOf<Mode> z) {
    std::get<0>(end) = z;
    return end;
}

template <class Mode, class Loop>
void draw_span_into(ViewOf<Mode>& view, const Mode& mode, int y, int xa,
                    const typename Mode::Attributes::End& a, int xb,
                    const typename Mode::Attributes::End& b) {
    draw_span<Mode, Loop>(mode, static_cast<std::int16_t>(y), static_cast<std::int16_t>(xa), a,
                          static_cast<std::int16_t>(xb), b, view.colors(), view.depths());
}

// The type's name as written in the code, for test names.
template <class T>
std::string type_name() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : typeid(T).name();
}

struct TypeName {
    template <class T>
    static std::string GetName(int) {
        return type_name<T>();
    }
};

// A depth of the given whole units in the cells' form, and the value every frame clears to.
template <class Depth>
Depth depth_of_units(int units) {
    if constexpr (std::is_same_v<Depth, float>) {
        return static_cast<float>(units);
    } else {
        return units * 256;
    }
}

template <class Depth>
Depth cleared_depth() {
    if constexpr (std::is_same_v<Depth, float>) {
        return depth_clear_float;
    } else {
        return depth_clear_fixed;
    }
}

// Both loops of one mode as test parameters, named for the test's name.
template <class Mode>
using SpanDraw = void (*)(ViewOf<Mode>&, const Mode&, int, int,
                          const typename Mode::Attributes::End&, int,
                          const typename Mode::Attributes::End&);

template <class Mode>
auto both_span_loops() {
    return testing::Values(
        SpanLoop<SpanDraw<Mode>>{"FourPixelGroups", &draw_span_into<Mode, FourPixelGroups>},
        SpanLoop<SpanDraw<Mode>>{"OnePixelAtATime", &draw_span_into<Mode, OnePixelAtATime>});
}
