// What every span kind must do alike, with the four-pixel loop and with the one-pixel loop:
// equal depth fails, every length at every alignment draws exactly its pixels, only the nearer
// pixels of a group change, the loops agree bit for bit on random spans (with each depth
// scan), and a span is taken as hidden exactly when it would draw nothing.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "double_texture_span_kind.h"
#include "mapped_span_kind.h"
#include "raster/modes/flat_triangle.h"
#include "raster/modes/float_depth_triangle.h"
#include "raster/modes/gouraud_triangle.h"
#include "raster/scan/depth_scans.h"
#include "span_kind.h"

namespace {

// One line per span kind.
using SpanKinds = testing::Types<FlatShading, FloatDepthShading, GouraudShading, MappedTexturing,
                                 DoubleTextureMapping>;

template <class Mode>
class SpanKind : public testing::Test {
protected:
    using Attributes = typename Mode::Attributes;
    using End = typename Attributes::End;
    using Depth = DepthOf<Mode>;

    ViewOf<Mode> fresh_view() const { return ViewOf<Mode>{cleared_depth<Depth>()}; }

    // body.template operator()<Loop>() for both loops, each failure naming its loop.
    template <class Body>
    static void for_both_loops(Body body) {
        {
            SCOPED_TRACE("four-pixel groups");
            body.template operator()<FourPixelGroups>();
        }
        {
            SCOPED_TRACE("one pixel at a time");
            body.template operator()<OnePixelAtATime>();
        }
    }

    std::mt19937 rng{20240611};
};

TYPED_TEST_SUITE(SpanKind, SpanKinds, TypeName);

TYPED_TEST(SpanKind, EqualDepthFailsInGroupsAndSinglePixels) {
    using Mode = TypeParam;
    // Seven pixels: one group of four and three single pixels. The second span has the same
    // depths as the first and other colours, and must leave the first one's pixels everywhere.
    this->for_both_loops([&]<class Loop>() {
        auto view = this->fresh_view();
        const auto a = random_end<Mode>(this->rng);
        const auto b = random_end<Mode>(this->rng);
        draw_span_into<Mode, Loop>(view, random_mode<Mode>(this->rng), 4, 20, a, 27, b);
        ASSERT_EQ(view.covered_rows(), (std::vector<RowCover>{{4, 20, 26}}));
        const auto first = view;
        draw_span_into<Mode, Loop>(
            view, random_mode<Mode>(this->rng), 4, 20,
            with_depth<Mode>(random_end<Mode>(this->rng), std::get<0>(a)), 27,
            with_depth<Mode>(random_end<Mode>(this->rng), std::get<0>(b)));
        EXPECT_TRUE(view == first);
    });
}

TYPED_TEST(SpanKind, EveryLengthAtEveryAlignmentDrawsExactlyItsPixels) {
    using Mode = TypeParam;
    using Attributes = typename TestFixture::Attributes;
    // 1 to 3 pixels are single pixels only, 5 one group and one single pixel; candidate i has
    // the values the rules give pixel i.
    this->for_both_loops([&]<class Loop>() {
        for (int length = 1; length <= 9; ++length) {
            for (int start = 10; start < 14; ++start) {
                auto view = this->fresh_view();
                const Mode mode = random_mode<Mode>(this->rng);
                const auto a = random_end<Mode>(this->rng);
                const auto b = random_end<Mode>(this->rng);
                draw_span_into<Mode, Loop>(view, mode, 2, start, a, start + length, b);
                ASSERT_EQ(view.covered_rows(),
                          (std::vector<RowCover>{{2, start, start + length - 1}}))
                    << "length " << length << " from " << start;
                const auto steps = Attributes::steps(a, b, length);
                for (int i = 0; i < length; ++i) {
                    const auto expected =
                        Attributes::at_pixel(Attributes::first_pixel(a), steps, i);
                    EXPECT_EQ(view.depth(start + i, 2), std::get<0>(expected))
                        << "length " << length << " pixel " << i;
                    EXPECT_EQ(view.color(start + i, 2), mode.pixel(expected))
                        << "length " << length << " pixel " << i;
                }
                EXPECT_TRUE(view.guards_intact());
            }
        }
    });
}

TYPED_TEST(SpanKind, OnlyTheNearerPixelsOfAGroupChange) {
    using Mode = TypeParam;
    using Depth = typename TestFixture::Depth;
    // Stored depths alternate nearer and farther than the span's constant depth.
    this->for_both_loops([&]<class Loop>() {
        auto view = this->fresh_view();
        for (int x = 40; x < 48; ++x) {
            view.set_depth(x, 1, depth_of_units<Depth>(x % 2 == 0 ? 100 : 900));
        }
        const Depth z = depth_of_units<Depth>(500);
        draw_span_into<Mode, Loop>(view, random_mode<Mode>(this->rng), 1, 40,
                                   with_depth<Mode>(random_end<Mode>(this->rng), z), 48,
                                   with_depth<Mode>(random_end<Mode>(this->rng), z));
        for (int x = 40; x < 48; ++x) {
            const bool drawn = x % 2 != 0;
            EXPECT_EQ(view.color(x, 1) != ViewOf<Mode>::background, drawn) << "x " << x;
            EXPECT_EQ(view.depth(x, 1), depth_of_units<Depth>(drawn ? 500 : 100)) << "x " << x;
        }
    });
}

// Random spans in guarded views, and spans that end the buffers (in buffers without guards).
TYPED_TEST(SpanKind, LoopsAgreeBitForBitOnRandomSpans) {
    using Mode = TypeParam;
    using Depth = typename TestFixture::Depth;
    struct Span {
        Mode mode;
        typename TestFixture::End a;
        typename TestFixture::End b;
    };
    const auto draw = [](auto loop) {
        return [](const RandomSpan& s, const Span& e, ViewOf<Mode>& view) {
            draw_span_into<Mode, decltype(loop)>(view, e.mode, s.y, s.xa, e.a, s.xb, e.b);
        };
    };
    const auto draw_into_buffers = [](auto loop) {
        return [](const RandomSpan& s, const Span& e, std::uint32_t* colors, std::int32_t* depths) {
            draw_span<Mode, decltype(loop)>(e.mode, s.y, s.xa, e.a, s.xb, e.b, colors, depths);
        };
    };
    const auto random_span_ends = [](std::mt19937& r) {
        return Span{random_mode<Mode>(r), random_end<Mode>(r), random_end<Mode>(r)};
    };
    const auto random_stored_depth = [](std::mt19937& r) { return random_depth(r, Depth{}); };
    const auto expect_loop_agrees = [&](auto loop) {
        expect_twins_agree(6000, cleared_depth<Depth>(), random_span_ends, random_stored_depth,
                           draw(loop), draw(OnePixelAtATime{}));
        expect_twins_agree_at_the_buffer_end<Depth>(6100, random_span_ends, random_stored_depth,
                                                    draw_into_buffers(loop),
                                                    draw_into_buffers(OnePixelAtATime{}));
    };
    for_each_depth_scan<FourPixelGroupsScanning>(expect_loop_agrees);
}

// A span is taken as hidden exactly when the plain loop, drawing it, changes no depth cell (a
// candidate that passes always writes a nearer depth): random spans over rows whose depths are
// the span's own candidates, some moved a unit nearer or farther.
TYPED_TEST(SpanKind, HiddenSpansAreThoseThePlainLoopLeavesAsTheyWere) {
    using Mode = TypeParam;
    using DepthRule = typename TestFixture::Attributes::template Rule<0>;
    std::mt19937& rng = this->rng;
    int hidden = 0;
    int shown = 0;
    auto view = this->fresh_view();
    for (int run = 0; run < 4000; ++run) {
        const RandomSpan s = random_span(rng);
        const Mode mode = random_mode<Mode>(rng);
        const auto a = random_end<Mode>(rng);
        const auto b = random_end<Mode>(rng);
        draw_span_into<Mode, OnePixelAtATime>(view, mode, s.y, s.xa, a, s.xb, b);
        if (s.y >= 0 && s.y < view_height && rng() % 2 == 0) {
            for (int x = 0; x < view_width; ++x) {
                if (rng() % 16 == 0) view.set_depth(x, s.y, nudge_depth(view.depth(x, s.y), rng));
            }
        }
        if (!span_in_view(s.y, s.xa, s.xb)) continue;
        const SpanPlace place = place_span(s.y, s.xa, s.xb);
        const auto [left, step] = left_end_and_step<DepthRule>(place, std::get<0>(a), std::get<0>(b));
        const bool taken_as_hidden = FourPixelGroups::hides_span<DepthRule>(
            view.depths() + place.first, place.count, DepthRule::first_pixel(left), step);
        const auto row_cells = [&] {
            const std::int32_t* depths = view.depths() + s.y * view_width;
            return std::vector<std::int32_t>(depths, depths + view_width);
        };
        const std::vector<std::int32_t> before = row_cells();
        draw_span_into<Mode, OnePixelAtATime>(view, mode, s.y, s.xa, a, s.xb, b);
        ASSERT_EQ(taken_as_hidden, row_cells() == before) << "run " << run;
        ++(taken_as_hidden ? hidden : shown);
    }
    EXPECT_GT(hidden, 500);
    EXPECT_GT(shown, 500);
}

}  // namespace
