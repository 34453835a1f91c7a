// Slopes and steps that are quotients, formed several at a time: the divisions a triangle edge
// or a span needs for its values go through the vector dividers in lanes, two per
// double-precision division and four per single-precision one, where one at a time each waits
// for the divider on its own. Every quotient is the one the plain division gives (see
// with_quotients).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "scene/rounding.h"
#include "scene/sse2.h"

// The three divisions the rules make, each with its own quotient:
// a 32-bit integer division truncating toward zero (divisor >= 1),
struct TruncatedDivision {
    std::int32_t dividend;
    std::int32_t divisor;
};
// a single-precision division whose quotient is rounded to the nearest 32-bit integer,
struct SingleDivision {
    float dividend;
    float divisor;
};
// and a double-precision division whose quotient is rounded once to single precision.
struct DoubleDivision {
    double dividend;
    double divisor;
};

inline std::int32_t quotient(TruncatedDivision d) { return d.dividend / d.divisor; }
inline std::int32_t quotient(SingleDivision d) { return round_to_int32(d.dividend / d.divisor); }
inline float quotient(DoubleDivision d) { return static_cast<float>(d.dividend / d.divisor); }

// A slope or step that is the quotient of the division a rule forms (its function
// form_division): a rule names it as its slope or step, and the set-up reaches the division
// through it, so a rule that takes another slope or step (its own function, hiding this) is
// never divided for.
template <auto form_division>
struct QuotientOf {
    template <class... Argument>
    [[gnu::always_inline]] static auto division(const Argument&... arguments) {
        return form_division(arguments...);
    }
    template <class... Argument>
    [[gnu::always_inline]] auto operator()(const Argument&... arguments) const {
        return quotient(form_division(arguments...));
    }
};

namespace divided_values_detail {

// Which lanes a part of the set-up goes through: none (a value formed already), a
// double-precision lane (integer and double divisions) or a single-precision one.
enum class LaneKind { none, double_lane, single_lane };
template <class Part>
constexpr LaneKind lane_kind() {
    if constexpr (std::is_same_v<Part, TruncatedDivision> || std::is_same_v<Part, DoubleDivision>) {
        return LaneKind::double_lane;
    } else if constexpr (std::is_same_v<Part, SingleDivision>) {
        return LaneKind::single_lane;
    } else {
        return LaneKind::none;
    }
}

template <class... Part>
struct Lanes {
    static constexpr std::array<LaneKind, sizeof...(Part)> kinds{lane_kind<Part>()...};
    static constexpr std::size_t count(LaneKind kind) {
        std::size_t n = 0;
        for (const LaneKind k : kinds) n += k == kind ? 1 : 0;
        return n;
    }
    // The lane of part i among the parts of its kind.
    static constexpr std::size_t lane(std::size_t i) {
        std::size_t n = 0;
        for (std::size_t j = 0; j < i; ++j) n += kinds[j] == kinds[i] ? 1 : 0;
        return n;
    }
    static constexpr std::size_t doubles = count(LaneKind::double_lane);
    static constexpr std::size_t singles = count(LaneKind::single_lane);
    // A lone double lane stays a division of its own: an integer one then runs on the
    // integer divider beside the vector ones. So does a lone single lane in its group of four.
    // Two double lanes alone stay apart as well: the x and depth of a flat triangle's edge
    // took longer in one division than in two side by side (the packing and unpacking add to
    // the wait for the quotients, which the next row needs at once).
    static constexpr std::size_t paired_doubles = doubles >= 3 ? doubles / 2 * 2 : 0;
    static constexpr std::size_t grouped_singles = singles % 4 == 1 ? singles - 1 : singles;
    static constexpr bool in_vector(std::size_t i) {
        return kinds[i] == LaneKind::double_lane ? lane(i) < paired_doubles
                                                 : kinds[i] == LaneKind::single_lane && lane(i) < grouped_singles;
    }
};

}  // namespace divided_values_detail

// The part a slope or step (form) adds to a set-up: its division, or its value.
template <class Form, class... Argument>
[[gnu::always_inline]] inline auto division_or_value(const Form& form, const Argument&... arguments) {
    if constexpr (requires { Form::division(arguments...); }) {
        return Form::division(arguments...);
    } else {
        return form(arguments...);
    }
}

// The part a rule adds to an edge's set-up, and to a span's.
template <class Rule, class A, class B>
[[gnu::always_inline]] inline auto slope_part(const A& a, const B& b, std::int32_t dy) {
    return division_or_value(Rule::slope, a, b, dy);
}
template <class Rule, class L, class R>
[[gnu::always_inline]] inline auto step_part(const L& left, const R& right, std::int32_t w) {
    return division_or_value(Rule::step, left, right, w);
}

// Every division of parts replaced by its quotient, the other parts kept.
//
// Integer divisions go through double precision, two to a division: a 32-bit dividend n and
// divisor d >= 1 convert exactly, and the truncated double quotient is n / d. If q = n / d is an
// integer it is exact in double. Otherwise, with k its truncation, q lies strictly between k and
// k + 1 (toward zero and away from it), at least 1 / d from k + 1 since d q = n is an integer;
// the rounded quotient differs from q by at most |q| 2^-53 = |n| 2^-53 / d < 1 / d (|n| <= 2^31),
// so it lies beyond k too (k is a double and rounding keeps order) and short of k + 1.
// Double and single-precision divisions in lanes are the same correctly rounded operations as
// alone, and the conversions of their quotients are the ones quotient() makes.
template <class... Part>
[[gnu::always_inline]] inline auto with_quotients(const std::tuple<Part...>& parts) {
    using L = divided_values_detail::Lanes<Part...>;
    using divided_values_detail::LaneKind;
    // The dividend and divisor of lane j among the parts of a kind; lanes past the last part
    // divide 0 by 1. The vectors are formed from the values in registers: stored one by one
    // and loaded whole they would wait for the stores.
    const auto lane_division = [&]<LaneKind kind, std::size_t j, std::size_t... I>(
                                   std::index_sequence<I...>) __attribute__((always_inline)) {
        using Value = std::conditional_t<kind == LaneKind::double_lane, double, float>;
        std::pair<Value, Value> division{Value{0}, Value{1}};
        (
            [&] {
                if constexpr (L::kinds[I] == kind && L::lane(I) == j) {
                    division = {static_cast<Value>(std::get<I>(parts).dividend),
                                static_cast<Value>(std::get<I>(parts).divisor)};
                }
            }(),
            ...);
        return division;
    };
    const auto lane = [&]<LaneKind kind, std::size_t j>() __attribute__((always_inline)) {
        return lane_division.template operator()<kind, j>(std::index_sequence_for<Part...>{});
    };
    const auto double_quotients = [&]<std::size_t g>() __attribute__((always_inline)) {
        const auto [n0, d0] = lane.template operator()<LaneKind::double_lane, 2 * g>();
        const auto [n1, d1] = lane.template operator()<LaneKind::double_lane, 2 * g + 1>();
        return _mm_div_pd(_mm_set_pd(n1, n0), _mm_set_pd(d1, d0));
    };
    const auto single_quotients = [&]<std::size_t g>() __attribute__((always_inline)) {
        const auto [n0, d0] = lane.template operator()<LaneKind::single_lane, 4 * g>();
        const auto [n1, d1] = lane.template operator()<LaneKind::single_lane, 4 * g + 1>();
        const auto [n2, d2] = lane.template operator()<LaneKind::single_lane, 4 * g + 2>();
        const auto [n3, d3] = lane.template operator()<LaneKind::single_lane, 4 * g + 3>();
        return _mm_cvtps_epi32(_mm_div_ps(_mm_set_ps(n3, n2, n1, n0), _mm_set_ps(d3, d2, d1, d0)));
    };
    const auto groups = [&]<std::size_t... g>(std::index_sequence<g...>, auto quotients)
                            __attribute__((always_inline)) {
        return std::array<decltype(quotients.template operator()<0>()), sizeof...(g)>{
            quotients.template operator()<g>()...};
    };
    const auto doubles = groups(std::make_index_sequence<L::paired_doubles / 2>{}, double_quotients);
    const auto singles = groups(std::make_index_sequence<(L::grouped_singles + 3) / 4>{}, single_quotients);
    const auto result = [&]<std::size_t I>(std::integral_constant<std::size_t, I>) __attribute__((always_inline)) {
        using P = std::tuple_element_t<I, std::tuple<Part...>>;
        const P& part = std::get<I>(parts);
        if constexpr (!L::in_vector(I)) {
            if constexpr (L::kinds[I] == LaneKind::none) {
                return part;
            } else {
                return quotient(part);
            }
        } else if constexpr (L::kinds[I] == LaneKind::double_lane) {
            const __m128d pair = doubles[L::lane(I) / 2];
            const double q = _mm_cvtsd_f64(L::lane(I) % 2 == 0 ? pair : _mm_unpackhi_pd(pair, pair));
            if constexpr (std::is_same_v<P, TruncatedDivision>) {
                return static_cast<std::int32_t>(q);
            } else {
                return static_cast<float>(q);
            }
        } else {
            const __m128i four = singles[L::lane(I) / 4];
            constexpr int k = L::lane(I) % 4;
            return _mm_cvtsi128_si32(k == 0 ? four : _mm_shuffle_epi32(four, k));
        }
    };
    return [&]<std::size_t... I>(std::index_sequence<I...>) __attribute__((always_inline)) {
        return std::tuple<decltype(result(std::integral_constant<std::size_t, I>{}))...>{
            result(std::integral_constant<std::size_t, I>{})...};
    }(std::index_sequence_for<Part...>{});
}
