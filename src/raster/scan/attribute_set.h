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

    // Result{each(rule 0), each(rule 1), ...}, each called with the rule as a type tag.
    template <class Result, class Each>
    static Result for_each_rule(Each&& each) {
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return Result{each(std::type_identity<Rule<I>>{}, std::integral_constant<std::size_t, I>{})...};
        }(std::make_index_sequence<count>{});
    }

    static Edge at_corner(const Corner& c) {
        return for_each_rule<Edge>([&](auto rule, auto i) {
            return decltype(rule)::type::at_corner(std::get<i>(c));
        });
    }
    static Edge slope(const Corner& a, const Corner& b, std::int32_t dy) {
        return for_each_rule<Edge>([&](auto rule, auto i) {
            return decltype(rule)::type::slope(std::get<i>(a), std::get<i>(b), dy);
        });
    }
    static Edge advance(const Edge& edge, const Edge& slope) {
        return for_each_rule<Edge>([&](auto rule, auto i) {
            return decltype(rule)::type::advance(std::get<i>(edge), std::get<i>(slope));
        });
    }
    static Edge advance_rows(const Edge& edge, const Edge& slope, std::int32_t k) {
        return for_each_rule<Edge>([&](auto rule, auto i) {
            return decltype(rule)::type::advance_rows(std::get<i>(edge), std::get<i>(slope), k);
        });
    }
    static End hand_over(const Edge& edge) {
        return for_each_rule<End>([&](auto rule, auto i) {
            return decltype(rule)::type::hand_over(std::get<i>(edge));
        });
    }
    static Steps steps(const End& left, const End& right, std::int32_t w) {
        return for_each_rule<Steps>([&](auto rule, auto i) {
            return decltype(rule)::type::step(std::get<i>(left), std::get<i>(right), w);
        });
    }
    static End clip(const End& left, const Steps& steps, std::int32_t n) {
        return for_each_rule<End>([&](auto rule, auto i) {
            return decltype(rule)::type::clip(std::get<i>(left), std::get<i>(steps), n);
        });
    }
    static Pixel first_pixel(const End& left) {
        return for_each_rule<Pixel>([&](auto rule, auto i) {
            return decltype(rule)::type::first_pixel(std::get<i>(left));
        });
    }
    static Pixel at_pixel(const Pixel& first, const Steps& steps, std::int32_t i_pixel) {
        return for_each_rule<Pixel>([&](auto rule, auto i) {
            return decltype(rule)::type::at_pixel(std::get<i>(first), std::get<i>(steps), i_pixel);
        });
    }
    static Lanes lane_ramps(const Pixel& first, const Steps& steps) {
        return for_each_rule<Lanes>([&](auto rule, auto i) {
            return decltype(rule)::type::lane_ramp(std::get<i>(first), std::get<i>(steps));
        });
    }
    static Lanes four_steps(const Steps& steps) {
        return for_each_rule<Lanes>([&](auto rule, auto i) {
            return decltype(rule)::type::four_steps(std::get<i>(steps));
        });
    }
    static Lanes add(const Lanes& lanes, const Lanes& strides) {
        return for_each_rule<Lanes>([&](auto, auto i) {
            return add_lanes(std::get<i>(lanes), std::get<i>(strides));
        });
    }
    static Pixel tail(const Lanes& lanes, const Steps& steps, std::int32_t k) {
        return for_each_rule<Pixel>([&](auto rule, auto i) {
            return decltype(rule)::type::tail(std::get<i>(lanes), std::get<i>(steps), k);
        });
    }
};

#pragma GCC diagnostic pop
