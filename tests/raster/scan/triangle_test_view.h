// The 900 x 600 colour and depth buffers of triangle and span tests, with guard zones on both
// sides, so that any write outside the view shows; and the rows a drawing covers.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "raster/scan/fixed_point.h"
#include "scene/view_constants.h"

// A row's covered columns first to last, both included.
struct RowCover {
    int y;
    int first;
    int last;
    bool operator==(const RowCover&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const RowCover& row) {
    return out << "row " << row.y << ": " << row.first << ".." << row.last;
}

// Depth is the type the cells hold the bits of: 24.8 integers, or single-precision floats.
template <class Depth>
class GuardedView {
public:
    // More than a whole row on each side, so that rows -1 and 600 land in the guards.
    static constexpr std::ptrdiff_t guard_cells = 4096;
    static constexpr std::uint8_t guard_byte = 0xA5;
    static constexpr std::uint32_t background = 0;

    explicit GuardedView(Depth clear_depth)
        : colors_(view_pixels + 2 * guard_cells), depths_(view_pixels + 2 * guard_cells) {
        std::memset(colors_.data(), guard_byte, colors_.size() * sizeof(std::uint32_t));
        std::memset(depths_.data(), guard_byte, depths_.size() * sizeof(std::int32_t));
        std::fill_n(colors(), view_pixels, background);
        std::fill_n(depths(), view_pixels, std::bit_cast<std::int32_t>(clear_depth));
    }

    std::uint32_t* colors() { return colors_.data() + guard_cells; }
    std::int32_t* depths() { return depths_.data() + guard_cells; }
    std::uint32_t color(int x, int y) const { return colors_[guard_cells + y * view_width + x]; }
    Depth depth(int x, int y) const {
        return std::bit_cast<Depth>(depths_[guard_cells + y * view_width + x]);
    }
    void set_depth(int x, int y, Depth depth) {
        depths()[y * view_width + x] = std::bit_cast<std::int32_t>(depth);
    }
    void set_color(int x, int y, std::uint32_t color) { colors()[y * view_width + x] = color; }

    bool guards_intact() const {
        return guard_untouched(colors_.data()) &&
               guard_untouched(colors_.data() + guard_cells + view_pixels) &&
               guard_untouched(depths_.data()) &&
               guard_untouched(depths_.data() + guard_cells + view_pixels);
    }

    // The columns of every row whose colour is no longer the background; a row with a gap in
    // it is reported as separate covers.
    std::vector<RowCover> covered_rows() const {
        std::vector<RowCover> rows;
        for (int y = 0; y < view_height; ++y) {
            for (int x = 0; x < view_width; ++x) {
                if (color(x, y) == background) continue;
                if (!rows.empty() && rows.back().y == y && rows.back().last == x - 1) {
                    rows.back().last = x;
                } else {
                    rows.push_back({y, x, x});
                }
            }
        }
        return rows;
    }

    // Bit for bit the same colour and depth cells, guards included.
    bool operator==(const GuardedView& other) const {
        return colors_ == other.colors_ && depths_ == other.depths_;
    }

    bool row_equals(const GuardedView& other, int y) const {
        const std::ptrdiff_t first = guard_cells + std::ptrdiff_t{y} * view_width;
        return std::equal(colors_.begin() + first, colors_.begin() + first + view_width,
                          other.colors_.begin() + first) &&
               std::equal(depths_.begin() + first, depths_.begin() + first + view_width,
                          other.depths_.begin() + first);
    }

private:
    template <class Cell>
    static bool guard_untouched(const Cell* cells) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(cells);
        return std::all_of(bytes, bytes + guard_cells * sizeof(Cell),
                           [](std::uint8_t b) { return b == guard_byte; });
    }

    std::vector<std::uint32_t> colors_;
    std::vector<std::int32_t> depths_;
};

// A span loop under test, named for the test's name: the four-pixel loop or its twin.
template <class Function>
struct SpanLoop {
    const char* name;
    Function draw;
};

template <class Function>
void PrintTo(const SpanLoop<Function>& loop, std::ostream* out) {
    *out << loop.name;
}

struct SpanLoopName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

// A random row and pair of edge columns for comparing a span loop with its twin: rows mostly
// inside the view (with -1 and 600 now and then), widths 0 to 40 in either direction, ends
// that cross x = 0 and x = 900 and start at every alignment.
struct RandomSpan {
    std::int16_t y;
    std::int16_t xa;
    std::int16_t xb;
};

inline RandomSpan random_span(std::mt19937& rng) {
    const int y = std::uniform_int_distribution<int>(-1, view_height)(rng);
    const int xa = std::uniform_int_distribution<int>(-45, view_width + 45)(rng);
    const int width = std::uniform_int_distribution<int>(0, 40)(rng);
    const int xb = (rng() & 1) != 0 ? xa + width : xa - width;
    return {static_cast<std::int16_t>(y), static_cast<std::int16_t>(xa),
            static_cast<std::int16_t>(xb)};
}

// Rewrites row y of both views alike: each depth cell becomes new_depth(old depth, rng) and each
// colour cell a random colour.
template <class Depth, class NewDepth>
void rewrite_row(GuardedView<Depth>& fast, GuardedView<Depth>& plain, int y, std::mt19937& rng,
                 NewDepth new_depth) {
    if (y < 0 || y >= view_height) return;
    for (int x = 0; x < view_width; ++x) {
        const Depth depth = new_depth(fast.depth(x, y), rng);
        const auto color = static_cast<std::uint32_t>(rng());
        fast.set_depth(x, y, depth);
        plain.set_depth(x, y, depth);
        fast.set_color(x, y, color);
        plain.set_color(x, y, color);
    }
}

// A depth moved one unit nearer or farther, or left as it is.
inline std::int32_t nudge_depth(std::int32_t depth, std::mt19937& rng) {
    return depth + static_cast<std::int32_t>(rng() % 3) - 1;
}

inline float nudge_depth(float depth, std::mt19937& rng) {
    const unsigned move = rng() % 3;
    return move == 0 ? depth : std::nextafter(depth, move == 1 ? -1e9f : 1e9f);
}

// Draws the same random spans with a four-pixel loop and with its one-pixel twin, each into its
// own view, and demands identical cells bit for bit. random_ends(rng) gives the end values of
// a span, random_depth(rng) a stored depth; draw(span, ends, view) draws one span. Half of the
// spans meet stored depths equal to their own candidates, some moved one unit nearer or
// farther, so the loops see equal, nearer and farther depths within one group.
template <class Depth, class RandomEnds, class RandomDepth, class DrawFast, class DrawPlain>
void expect_twins_agree(unsigned seed, Depth clear, RandomEnds random_ends,
                        RandomDepth random_depth, DrawFast draw_fast, DrawPlain draw_plain) {
    std::mt19937 rng(seed);
    GuardedView<Depth> fast{clear};
    GuardedView<Depth> plain{clear};
    for (int run = 0; run < 20000; ++run) {
        const RandomSpan s = random_span(rng);
        const auto ends = random_ends(rng);
        rewrite_row(fast, plain, s.y, rng, [&](Depth, std::mt19937& r) { return random_depth(r); });
        if (rng() % 2 == 0) {
            draw_plain(s, ends, fast);
            draw_plain(s, ends, plain);
            rewrite_row(fast, plain, s.y, rng,
                        [](Depth old, std::mt19937& r) { return nudge_depth(old, r); });
        }
        draw_fast(s, ends, fast);
        draw_plain(s, ends, plain);
        if (s.y >= 0 && s.y < view_height) {
            ASSERT_TRUE(fast.row_equals(plain, s.y))
                << "run " << run << ": row " << s.y << " from " << s.xa << " to " << s.xb;
        }
    }
    EXPECT_TRUE(fast == plain);
    EXPECT_TRUE(fast.guards_intact());
}

// Spans of 1 to 9 candidates that end the last row, the last cells of the buffers, drawn by a
// four-pixel loop and by its twin into buffers of exactly the view's cells (no guards), so that
// a read or write past the end is caught under AddressSanitizer; the cells left must agree bit
// for bit. Each length ends at x = 900 from either end and is also cut there by the view's
// right edge, at every alignment of its start; random_ends, random_depth and the draws are
// those of expect_twins_agree, the draws taking the buffers in place of a view.
template <class Depth, class RandomEnds, class RandomDepth, class DrawFast, class DrawPlain>
void expect_twins_agree_at_the_buffer_end(unsigned seed, RandomEnds random_ends,
                                          RandomDepth random_depth, DrawFast draw_fast,
                                          DrawPlain draw_plain) {
    std::mt19937 rng(seed);
    struct Buffers {
        std::vector<std::uint32_t> colors = std::vector<std::uint32_t>(view_pixels);
        std::vector<std::int32_t> depths = std::vector<std::int32_t>(view_pixels);
    };
    Buffers fast;
    Buffers plain;
    const auto y = static_cast<std::int16_t>(view_height - 1);
    for (int length = 1; length <= 9; ++length) {
        for (int beyond : {0, 1, 3, 6}) {
            for (int run = 0; run < 40; ++run) {
                for (int x = view_width - 16; x < view_width; ++x) {
                    const std::size_t cell = static_cast<std::size_t>(y) * view_width + x;
                    const auto depth = std::bit_cast<std::int32_t>(random_depth(rng));
                    const auto color = static_cast<std::uint32_t>(rng());
                    fast.depths[cell] = plain.depths[cell] = depth;
                    fast.colors[cell] = plain.colors[cell] = color;
                }
                const auto x_left = static_cast<std::int16_t>(view_width - length);
                const auto x_right = static_cast<std::int16_t>(view_width + beyond);
                const RandomSpan s = rng() % 2 == 0 ? RandomSpan{y, x_left, x_right}
                                                    : RandomSpan{y, x_right, x_left};
                const auto ends = random_ends(rng);
                draw_fast(s, ends, fast.colors.data(), fast.depths.data());
                draw_plain(s, ends, plain.colors.data(), plain.depths.data());
                ASSERT_TRUE(fast.colors == plain.colors && fast.depths == plain.depths)
                    << "length " << length << ", " << beyond << " beyond the view, run " << run;
            }
        }
    }
}
