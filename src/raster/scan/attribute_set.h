// The values a triangle interpolates, depth first, each with its own rule: one tuple per kind
// of value (corner, edge, row end, step, pixel, lanes) and the rules applied to all of them at
// once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>

#include "raster/scan/attribute_rules.h"

// Vector lanes travel in tuples and as template arguments. GCC drops the may_alias attribute
// of the vector types there and says so; it matters only for loads through pointers to them,
// which the loops never make through a tuple.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-attributes"

namespace attribute_set_detail {

template <class T>
inline constexpr bool is_tuple = false;
template <class... T>
inline constexpr bool is_tuple<std::tuple<T...>> = true;

// Value I of a tuple of the set; a count or a width is the same for every value.
template <std::size_t I, class Argument>
constexpr const auto& value_of(const Argument& argument) {
    if constexpr (is_tuple<Argument>) {
        return std::get<I>(argument);
    } else {
        return argument;
    }
}

}  // namespace attribute_set_detail

// The one way a rule reaches every value: op(rule I, value I of each tuple argument, the other
// arguments), for each value I, gathered into a tuple. op gets the rule as an (empty) object.
// Always inlined, like the span set-up (see fill_span): left to its heuristics the compiler
// keeps some of these calls in the seven-value mode, a tenth more instructions there. The
// arguments are taken by value, as the named functions this replaces took counts and widths:
// through references the seven-value mode's pixels cost 4% more. A lambda takes the attribute
// only in the GNU spelling.
template <class Rules, class Op>
constexpr auto for_every_value(Op op) {
    return [op](auto... arguments) __attribute__((always_inline)) {
        const auto one_value = [&]<std::size_t I>(std::integral_constant<std::size_t, I>)
                                   __attribute__((always_inline)) {
            return op(std::tuple_element_t<I, Rules>{}, attribute_set_detail::value_of<I>(arguments)...);
        };
        return [&]<std::size_t... I>(std::index_sequence<I...>) __attribute__((always_inline)) {
            return std::tuple<decltype(one_value(std::integral_constant<std::size_t, I>{}))...>{
                one_value(std::integral_constant<std::size_t, I>{})...};
        }(std::make_index_sequence<std::tuple_size_v<Rules>>{});
    };
}

template <AttributeRule Depth, AttributeRule... Others>
struct AttributeSet {
    using Rules = std::tuple<Depth, Others...>;
    static constexpr std::size_t count = 1 + sizeof...(Others);
    template <std::size_t I>
    using Rule = std::tuple_element_t<I, Rules>;

    using Corner = std::tuple<typename Depth::Corner, typename Others::Corner...>;
    using Edge = std::tuple<typename Depth::Edge, typename Others::Edge...>;
    using End = std::tuple<typename Depth::End, typename Others::End...>;
    using Steps = std::tuple<typename Depth::Step, typename Others::Step...>;
    using Pixel = std::tuple<typename Depth::Pixel, typename Others::Pixel...>;
    using Lanes = std::tuple<typename Depth::Lanes, typename Others::Lanes...>;

    // The operations of attribute_rules.h, each value by its own rule.
    static constexpr auto at_corner =
        for_every_value<Rules>([](auto rule, const auto& c) { return rule.at_corner(c); });
    static constexpr auto slope = for_every_value<Rules>(
        [](auto rule, const auto& a, const auto& b, std::int32_t dy) { return rule.slope(a, b, dy); });
    static constexpr auto advance = for_every_value<Rules>(
        [](auto rule, const auto& edge, const auto& slope) { return rule.advance(edge, slope); });
    static constexpr auto advance_rows = for_every_value<Rules>(
        [](auto rule, const auto& edge, const auto& slope, std::int32_t k) {
            return rule.advance_rows(edge, slope, k);
        });
    static constexpr auto hand_over =
        for_every_value<Rules>([](auto rule, const auto& edge) { return rule.hand_over(edge); });
    static constexpr auto steps = for_every_value<Rules>(
        [](auto rule, const auto& left, const auto& right, std::int32_t w) { return rule.step(left, right, w); });
    static constexpr auto clip = for_every_value<Rules>(
        [](auto rule, const auto& left, const auto& step, std::int32_t n) { return rule.clip(left, step, n); });
    static constexpr auto first_pixel =
        for_every_value<Rules>([](auto rule, const auto& left) { return rule.first_pixel(left); });
    static constexpr auto at_pixel = for_every_value<Rules>(
        [](auto rule, const auto& first, const auto& step, std::int32_t i) { return rule.at_pixel(first, step, i); });
    static constexpr auto lane_ramps = for_every_value<Rules>(
        [](auto rule, const auto& first, const auto& step) { return rule.lane_ramp(first, step); });
    static constexpr auto four_steps =
        for_every_value<Rules>([](auto rule, const auto& step) { return rule.four_steps(step); });
    static constexpr auto add = for_every_value<Rules>(
        [](auto, const auto& lanes, const auto& strides) { return add_lanes(lanes, strides); });
    // The lanes k groups on, where the depth lanes have been moved on to depth already.
    [[gnu::always_inline]] static Lanes after_groups(const Lanes& lanes, const typename Depth::Lanes& depth,
                                                     const Steps& steps, std::int32_t k) {
        return [&]<std::size_t... I>(std::index_sequence<I...>) __attribute__((always_inline)) {
            return Lanes{depth, Rule<I + 1>::advance_groups(std::get<I + 1>(lanes),
                                                            std::get<I + 1>(steps), k)...};
        }(std::make_index_sequence<count - 1>{});
    }
    static constexpr auto tail = for_every_value<Rules>(
        [](auto rule, const auto& lanes, const auto& step, std::int32_t k) { return rule.tail(lanes, step, k); });
};

#pragma GCC diagnostic pop
