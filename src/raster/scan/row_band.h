// A band of the view's rows that one rasterizer call may write: rows first to end - 1.
//
// Band threads split the view into such bands and each draws every face clipped to its own
// rows, so the pixels of a row see the same writes in the same order as in one whole-view
// pass. A rasterizer must therefore give a row of a band exactly the values the whole-view
// walk gives it there.
#pragma once

#include <cstdint>

#include "scene/view_constants.h"

struct RowBand {
    std::int32_t first;
    std::int32_t end;

    constexpr bool holds(std::int32_t row) const { return row >= first && row < end; }
    // Whether the two bands share a row.
    constexpr bool meets(RowBand other) const { return first < other.end && other.first < end; }
};

inline constexpr RowBand whole_view = {0, view_height};

// Band index of count bands of equal height (to one row), top band first.
constexpr RowBand view_band(std::uint32_t index, std::uint32_t count) {
    return {static_cast<std::int32_t>(index * view_height / count),
            static_cast<std::int32_t>((index + 1) * view_height / count)};
}
