// The vector operations the span loops are built from, each against its one-pixel meaning.
#include "raster/scan/simd_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

std::array<std::uint32_t, 4> lanes_of(__m128i v) {
    return {static_cast<std::uint32_t>(lane(v, 0)), static_cast<std::uint32_t>(lane(v, 1)),
            static_cast<std::uint32_t>(lane(v, 2)), static_cast<std::uint32_t>(lane(v, 3))};
}

__m128i pixels(std::uint32_t p0, std::uint32_t p1, std::uint32_t p2, std::uint32_t p3) {
    return four_lanes(static_cast<std::int32_t>(p0), static_cast<std::int32_t>(p1),
                      static_cast<std::int32_t>(p2), static_cast<std::int32_t>(p3));
}

TEST(MultiplyBytes, EachByteIsTheTruncatedProductOver256) {
    // Full light does not reproduce a texel: 255 x 255 gives 254, red 200, green 100 and blue
    // 50 give 199, 99 and 49; a light of 128 halves 255, 128 and 64 to 127, 64 and 32; black
    // gives black. The top byte is multiplied like the others.
    const __m128i texels = pixels(0xFFFFFFFF, 0x00C86432, 0x00FF8040, 0x12345678);
    const __m128i lights = pixels(0xFFFFFFFF, 0xFFFFFFFF, 0x80808080, 0x00000000);
    EXPECT_EQ(lanes_of(multiply_bytes(texels, lights)),
              (std::array<std::uint32_t, 4>{0xFEFEFEFE, 0x00C76331, 0x007F4020, 0}));
}

TEST(MultiplyBytes, MatchesTheByteRuleForEveryPairOfBytes) {
    for (std::uint32_t a = 0; a < 256; ++a) {
        for (std::uint32_t b0 = 0; b0 < 256; b0 += 4) {
            std::uint32_t b[4];
            std::array<std::uint32_t, 4> expected{};
            for (std::uint32_t k = 0; k < 4; ++k) {
                b[k] = (b0 + k) * 0x01010101u;
                expected[k] = ((a * (b0 + k)) >> 8) * 0x01010101u;
            }
            ASSERT_EQ(lanes_of(multiply_bytes(same_lanes(a * 0x01010101u),
                                              pixels(b[0], b[1], b[2], b[3]))),
                      expected)
                << a << " x " << b0;
        }
    }
}

TEST(GatherTexels, FetchesTheTexelOfEachLaneWithItsTopByte) {
    std::vector<std::uint32_t> map(512 * 512);
    std::iota(map.begin(), map.end(), 0xAB000000u);
    const __m128i texels = gather_texels(map.data(), four_lanes(0, 262143, 512, 7));
    EXPECT_EQ(lanes_of(texels),
              (std::array<std::uint32_t, 4>{0xAB000000u, 0xAB03FFFFu, 0xAB000200u, 0xAB000007u}));
}

TEST(BlendBytes, TakesEachByteWhereTheMaskIsSet) {
    const __m128i mask = pixels(0xFFFFFFFF, 0, 0xFF00FF00, 0x000000FF);
    const __m128i values = pixels(0x11111111, 0x22222222, 0x33333333, 0x44444444);
    const __m128i kept = pixels(0xAAAAAAAA, 0xBBBBBBBB, 0xCCCCCCCC, 0xDDDDDDDD);
    EXPECT_EQ(lanes_of(blend_bytes(mask, values, kept)),
              (std::array<std::uint32_t, 4>{0x11111111, 0xBBBBBBBB, 0x33CC33CC, 0xDDDDDD44}));
}

TEST(MaskedStore, WritesOnlyThePassingLanes) {
    std::uint32_t cells[6] = {1, 2, 3, 4, 5, 6};
    masked_store(cells + 1, pixels(10, 20, 30, 40), pixels(0, 0xFFFFFFFF, 0, 0xFFFFFFFF));
    EXPECT_EQ((std::array<std::uint32_t, 6>{cells[0], cells[1], cells[2], cells[3], cells[4],
                                             cells[5]}),
              (std::array<std::uint32_t, 6>{1, 2, 20, 4, 40, 6}));
}

TEST(MaskedStore, EveryMaskOfFourLanesWritesItsLanesAndKeepsTheOthers) {
    // The sixteen masks, all four lanes among them (the store without a blend), and the cells
    // on either side untouched.
    for (int bits = 0; bits < 16; ++bits) {
        const auto lane_mask = [&](int k) { return (bits >> k & 1) != 0 ? 0xFFFFFFFFu : 0u; };
        std::uint32_t cells[6] = {1, 2, 3, 4, 5, 6};
        masked_store(cells + 1, pixels(10, 20, 30, 40),
                     pixels(lane_mask(0), lane_mask(1), lane_mask(2), lane_mask(3)));
        EXPECT_EQ(cells[0], 1u);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(cells[1 + k], lane_mask(k) != 0 ? 10u * (k + 1) : 2u + k)
                << "mask " << bits << ", lane " << k;
        }
        EXPECT_EQ(cells[5], 6u);
    }
}

TEST(LoadAndStoreCells, TouchOnlyTheFirstNCellsEvenAtTheEndOfAnAllocation) {
    // The n cells end a heap block of exactly n cells, so that a byte read or written past
    // them is caught under AddressSanitizer; the lanes from n on load as 0.
    for (std::int32_t n = 1; n <= 3; ++n) {
        const std::uint32_t values[] = {7, 8, 9};
        std::vector<std::uint32_t> cells(values, values + n);
        std::array<std::uint32_t, 4> expected{};
        for (std::int32_t k = 0; k < n; ++k) expected[static_cast<std::size_t>(k)] = 7u + k;
        EXPECT_EQ(lanes_of(load_cells(cells.data(), n)), expected) << n << " cells";
        store_cells(cells.data(), pixels(10, 20, 30, 40), n);
        for (std::int32_t k = 0; k < n; ++k) {
            EXPECT_EQ(cells[static_cast<std::size_t>(k)], 10u * (k + 1)) << n << " cells, cell " << k;
        }
    }
}

TEST(FirstLanes, SetsLanesBelowN) {
    EXPECT_EQ(lanes_of(first_lanes(1)), (std::array<std::uint32_t, 4>{0xFFFFFFFF, 0, 0, 0}));
    EXPECT_EQ(lanes_of(first_lanes(3)),
              (std::array<std::uint32_t, 4>{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0}));
}

TEST(FillCells, SetsExactlyTheCountedCellsFromAnyStart) {
    // Whole rounds of sixteen, the cells after them, and starts off the 16-byte grid.
    for (std::size_t start : {0u, 1u, 3u}) {
        for (std::size_t count : {0u, 1u, 15u, 16u, 17u, 47u, 900u}) {
            std::vector<std::int32_t> cells(start + count + 5, -7);
            fill_cells(cells.data() + start, count, 0x13880000);
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const bool inside = i >= start && i < start + count;
                ASSERT_EQ(cells[i], inside ? 0x13880000 : -7)
                    << "start " << start << ", count " << count << ", cell " << i;
            }
        }
    }
}

TEST(PackPixels, SaturatesEachChannelAndSetsTheTopByte) {
    const __m128i packed = pack_pixels(four_lanes(0, 255, -1, 300), four_lanes(1, 2, 3, 4),
                                       four_lanes(9, 8, 7, 1000));
    EXPECT_EQ(lanes_of(packed), (std::array<std::uint32_t, 4>{0xFF090100, 0xFF0802FF,
                                                              0xFF070300, 0xFFFF04FF}));
}

}  // namespace
