// The few SSE2 operations the four-pixel span loops, the line shaders, the pixel rules and the
// single-precision slope rules are built from, so that each reads like its one-pixel twin:
// lane ramps, depth masks, masked stores, pixel packing, map indices, texel gathers, byte
// products. No span loop uses a raw intrinsic elsewhere.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "raster/scan/fixed_point.h"
#include "scene/reciprocal_estimate.h"
#include "scene/sse2.h"
#include "scene/view_constants.h"

inline __m128i load_lanes(const void* cells) {
    return _mm_loadu_si128(static_cast<const __m128i*>(cells));
}

inline __m128i same_lanes(std::uint32_t value) {
    return _mm_set1_epi32(static_cast<std::int32_t>(value));
}

inline __m128i four_lanes(std::int32_t l0, std::int32_t l1, std::int32_t l2, std::int32_t l3) {
    return _mm_setr_epi32(l0, l1, l2, l3);
}

inline __m128i add_lanes(__m128i a, __m128i b) { return _mm_add_epi32(a, b); }
inline __m128 add_lanes(__m128 a, __m128 b) { return _mm_add_ps(a, b); }

// Lane k of a vector, 0 to 3.
inline std::int32_t lane(__m128i lanes, int k) {
    alignas(16) std::int32_t values[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(values), lanes);
    return values[k];
}

inline float lane(__m128 lanes, int k) {
    alignas(16) float values[4];
    _mm_store_ps(values, lanes);
    return values[k];
}

inline std::int32_t first_lane(__m128i lanes) { return _mm_cvtsi128_si32(lanes); }

// Lanes start, start + step, start + 2 step, start + 3 step, wrapping like the pixel loop.
inline __m128i lane_ramp(std::int32_t start, std::int32_t step) {
    return _mm_setr_epi32(start, wrap_add(start, step), wrap_add(start, wrap_mul(step, 2)),
                          wrap_add(start, wrap_mul(step, 3)));
}

// Lane k is start + k x step, the product rounded to single precision before the sum.
inline __m128 lane_ramp(float start, float step) {
    return _mm_add_ps(_mm_set1_ps(start), _mm_mul_ps(_mm_set1_ps(step), _mm_setr_ps(0, 1, 2, 3)));
}

// The growth of every lane from one group of four pixels to the next.
inline __m128i four_steps(std::int32_t step) { return _mm_set1_epi32(wrap_mul(step, 4)); }
inline __m128 four_steps(float step) { return _mm_set1_ps(step * 4.0f); }

// All ones in every lane whose candidate depth is strictly nearer than the stored one.
inline __m128i nearer_lanes(__m128i candidate, const std::int32_t* stored) {
    return _mm_cmpgt_epi32(load_lanes(stored), candidate);
}

// The same for depth cells that hold the bits of single-precision floats.
inline __m128i nearer_lanes(__m128 candidate, const std::int32_t* stored) {
    return _mm_castps_si128(_mm_cmplt_ps(candidate, _mm_castsi128_ps(load_lanes(stored))));
}

// The bits of four depths as they go into the cells.
inline __m128i depth_cells(__m128i depth) { return depth; }
inline __m128i depth_cells(__m128 depth) { return _mm_castps_si128(depth); }

inline bool any_lane(__m128i mask) { return _mm_movemask_epi8(mask) != 0; }

// The same test of 24.8 depths against stored cells already in lanes.
inline __m128i nearer_lanes(__m128i candidate, __m128i stored) {
    return _mm_cmpgt_epi32(stored, candidate);
}

// All ones in lanes 0 to n - 1, zero in the others.
inline __m128i first_lanes(std::int32_t n) {
    return _mm_cmpgt_epi32(_mm_set1_epi32(n), _mm_setr_epi32(0, 1, 2, 3));
}

// The n (1 to 3) 32-bit cells at cells in lanes 0 to n - 1, the other lanes 0; no other byte is
// read, so the cells may end an allocation.
inline __m128i load_cells(const void* cells, std::int32_t n) {
    const auto cell = [&](int k) {
        std::int32_t value;
        std::memcpy(&value, static_cast<const std::int32_t*>(cells) + k, sizeof value);
        return _mm_cvtsi32_si128(value);
    };
    if (n == 1) return cell(0);
    const __m128i pair = _mm_loadl_epi64(static_cast<const __m128i*>(cells));
    return n == 2 ? pair : _mm_unpacklo_epi64(pair, cell(2));
}

// Lanes 0 to n - 1 (n 1 to 3) of values into the n cells at cells, and no other byte.
inline void store_cells(void* cells, __m128i values, std::int32_t n) {
    const auto store_cell = [&](int k, __m128i lanes) {
        const std::int32_t value = _mm_cvtsi128_si32(lanes);
        std::memcpy(static_cast<std::int32_t*>(cells) + k, &value, sizeof value);
    };
    if (n == 1) {
        store_cell(0, values);
        return;
    }
    _mm_storel_epi64(static_cast<__m128i*>(cells), values);
    if (n == 3) store_cell(2, _mm_srli_si128(values, 8));
}

// Every byte from values where the mask byte is all ones, else from kept.
inline __m128i blend_bytes(__m128i mask, __m128i values, __m128i kept) {
    return _mm_or_si128(_mm_andnot_si128(mask, kept), _mm_and_si128(mask, values));
}

// Sets count cells to value, sixteen bytes per store, four stores a round: the depth clear,
// which the compiler would otherwise write one cell at a time, at about 1.7 times the cost of
// a memset of the same bytes.
inline void fill_cells(std::int32_t* cells, std::size_t count, std::int32_t value) {
    const __m128i lanes = _mm_set1_epi32(value);
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + i), lanes);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + i + 4), lanes);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + i + 8), lanes);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + i + 12), lanes);
    }
    for (; i < count; ++i) cells[i] = value;
}

// Writes the lanes of values whose mask is all ones to the 16 bytes at cells; the other lanes
// keep their memory. Load, blend and store of the whole 16 bytes leaves the same memory as the
// byte-masked store (_mm_maskmoveu_si128), since one thread owns the buffers, and is far
// faster: a depth-tested pass over the 540,000 pixels takes 0.14 ms with it against 19.7 ms
// with the byte-masked store when every lane passes, and 0.14 ms against 24.7 ms when
// alternate lanes pass (the byte-masked store writes around the cache). Where every lane
// passes, as in most groups, the values are stored as they are: the memory is the same, and
// the store waits on no load of the cells it replaces.
inline void masked_store(void* cells, __m128i values, __m128i mask) {
    __m128i* target = static_cast<__m128i*>(cells);
    if (_mm_movemask_epi8(mask) == 0xFFFF) {
        _mm_storeu_si128(target, values);
        return;
    }
    _mm_storeu_si128(target, blend_bytes(mask, values, _mm_loadu_si128(target)));
}

// The integer parts of four 24.8 lanes (an arithmetic shift, the floor for negatives too).
inline __m128i integer_parts(__m128i fixed) { return _mm_srai_epi32(fixed, fixed_shift); }

// Four pixels from four blue, green and red lanes of whole channel values: each channel is
// narrowed with saturation (below 0 gives 0, above 255 gives 255) and the top byte is 0xFF.
inline __m128i pack_pixels(__m128i blue, __m128i green, __m128i red) {
    const __m128i blue_green = _mm_packs_epi32(blue, green);
    const __m128i red_top = _mm_packs_epi32(red, _mm_set1_epi32(0xFF));
    // Bytes b0 b1 b2 b3 g0 g1 g2 g3 r0 r1 r2 r3 ff ff ff ff.
    const __m128i planes = _mm_packus_epi16(blue_green, red_top);
    // Two byte interleaves of each half with the other transpose the 4 x 4 bytes: first
    // b0 r0 b1 r1 b2 r2 b3 r3 g0 ff g1 ff g2 ff g3 ff, then b0 g0 r0 ff b1 g1 r1 ff and so on.
    const __m128i blue_red = _mm_unpacklo_epi8(planes, _mm_srli_si128(planes, 8));
    return _mm_unpacklo_epi8(blue_red, _mm_srli_si128(blue_red, 8));
}

// One pixel from the four 24.8 lanes (depth, blue, green, red) of a shaded line: the channels'
// integer parts, saturated to 0 to 255, with a top byte of 0.
inline std::uint32_t pack_line_pixel(__m128i depth_blue_green_red) {
    // Rotated to (blue, green, red, depth) so that the packs leave blue in the low byte; the
    // depth byte lands on top and is masked off.
    const __m128i rotated = _mm_shuffle_epi32(depth_blue_green_red, _MM_SHUFFLE(0, 3, 2, 1));
    const __m128i channels = integer_parts(rotated);
    const __m128i words = _mm_packs_epi32(channels, channels);
    const __m128i bytes = _mm_packus_epi16(words, words);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes)) & 0x00FFFFFFu;
}

// The four texels of map at the four flat indices (each 0 to 262,143), fetched one by one into
// one vector. The indices are read as unsigned: a lane moved to a general register is then an
// address offset as it is, without a sign extension.
inline __m128i gather_texels(const std::uint32_t* map, __m128i indices) {
    const auto texel = [&](int k) {
        return static_cast<std::int32_t>(map[static_cast<std::uint32_t>(lane(indices, k))]);
    };
    return _mm_setr_epi32(texel(0), texel(1), texel(2), texel(3));
}

// Byte by byte (a x b) >> 8 of four pixel pairs, all four bytes of each pixel: the bytes are
// widened to 16-bit lanes, multiplied, shifted and packed back, so 255 x 255 gives 254.
inline __m128i multiply_bytes(__m128i a, __m128i b) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_srli_epi16(
        _mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)), 8);
    const __m128i high = _mm_srli_epi16(
        _mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)), 8);
    return _mm_packus_epi16(low, high);
}

// Map indices and the shading of texels.

// The flat map indices of four 24.8 positions, lane by lane: (floor(v) x 512 + floor(u))
// AND 262,143, with the same 32-bit wrap-around as the one-pixel rule.
inline __m128i texel_indices(__m128i u, __m128i v) {
    static_assert(map_size == 1 << 9);
    const __m128i rows = _mm_slli_epi32(_mm_srai_epi32(v, fixed_shift), 9);
    const __m128i columns = _mm_srai_epi32(u, fixed_shift);
    return _mm_and_si128(_mm_add_epi32(rows, columns),
                         _mm_set1_epi32(static_cast<std::int32_t>(map_index_mask)));
}

// The flat map index of the position (u, v) held in lanes 1 and 2 of a line's running values
// (depth, u, v, unused).
inline std::uint32_t line_texel_index(__m128i depth_u_v) {
    const __m128i u_v = _mm_srli_si128(depth_u_v, 4);
    const __m128i indices = texel_indices(u_v, _mm_srli_si128(u_v, 4));
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(indices));
}

// A texel darkened by a light: each colour byte times the integer part (0 to 255) of its 24.8
// light channel, shifted right by 8, in 16-bit lanes with one multiply. The top byte is 0.
inline std::uint32_t shaded_texel(std::uint32_t texel, std::int32_t blue, std::int32_t green,
                                  std::int32_t red) {
    const __m128i shades = _mm_srai_epi32(_mm_setr_epi32(blue, green, red, 0), fixed_shift);
    const __m128i shade_words = _mm_packs_epi32(shades, shades);
    const __m128i texel_words =
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<std::int32_t>(texel)), _mm_setzero_si128());
    const __m128i products = _mm_srli_epi16(_mm_mullo_epi16(texel_words, shade_words), 8);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(products, products)));
}

// The single-precision arithmetic of the map coordinates of bump and double texture mapping.


// Lanes start + k x step for k = 0 to 3, each offset k x step being the step converted to
// single precision times k, rounded back. That is the exact product while |3 x step| stays
// below 2^24, which every step of a 512-texel map does (at most 131,072).
inline __m128i rounded_lane_ramp(std::int32_t start, std::int32_t step) {
    const __m128 offsets =
        _mm_mul_ps(_mm_set1_ps(static_cast<float>(step)), _mm_setr_ps(0.0f, 1.0f, 2.0f, 3.0f));
    return _mm_add_epi32(same_lanes(static_cast<std::uint32_t>(start)), _mm_cvtps_epi32(offsets));
}
