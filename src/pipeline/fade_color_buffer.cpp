// The trail effect, as one sequential in-place walk over rows 1 to 596.
//
// The walk reads and writes the same buffer: the row above and the group to the left already
// hold this pass's results while the row below and the group to the right still hold the
// previous frame. That order is what makes the smear lean down and to the right. The four
// lanes of a group read only other groups, so one read of the neighbours serves the whole
// group, and the plain twin can update pixel by pixel in the same order with the same result.
// Row 0 is cleared first so that row 1 reads black above it; row 597 is cleared after the walk
// and rows 598 and 599 are left as they were drawn.
#include "pipeline/fade_color_buffer.h"

#include <algorithm>

#include "scene/scene_store.h"
#include "scene/sse2.h"

namespace {

constexpr int walk_begin = view_width;                 // first pixel of row 1
constexpr int walk_end = 597 * view_width;             // first pixel of row 597
constexpr int groups_per_row = view_width / 4;         // 225 groups of 16 bytes

void clear_row(std::uint32_t* color_buffer, int row) {
    std::fill_n(color_buffer + row * view_width, view_width, 0u);
}

std::uint32_t average_bytes(std::uint32_t u, std::uint32_t v) {
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t a = (u >> shift) & 0xFFu;
        const std::uint32_t b = (v >> shift) & 0xFFu;
        result |= ((a + b + 1) / 2) << shift;
    }
    return result;
}

std::uint32_t darken_bytes(std::uint32_t u) {
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t a = (u >> shift) & 0xFFu;
        result |= (a == 0 ? 0 : a - 1) << shift;
    }
    return result;
}

}  // namespace

void fade_color_buffer(std::uint32_t* color_buffer, int passes) {
    const __m128i one = _mm_set1_epi8(1);
    for (int pass = 0; pass < passes; ++pass) {
        clear_row(color_buffer, 0);
        __m128i* const end = reinterpret_cast<__m128i*>(color_buffer + walk_end);
        for (__m128i* group = reinterpret_cast<__m128i*>(color_buffer + walk_begin); group < end;
             ++group) {
            const __m128i vertical = _mm_avg_epu8(_mm_load_si128(group + groups_per_row),
                                                  _mm_load_si128(group - groups_per_row));
            const __m128i horizontal =
                _mm_avg_epu8(_mm_load_si128(group + 1), _mm_load_si128(group - 1));
            _mm_store_si128(group, _mm_subs_epu8(_mm_avg_epu8(vertical, horizontal), one));
        }
        clear_row(color_buffer, 597);
    }
}

void fade_color_buffer_plain(std::uint32_t* color_buffer, int passes) {
    for (int pass = 0; pass < passes; ++pass) {
        clear_row(color_buffer, 0);
        for (int p = walk_begin; p < walk_end; ++p) {
            const std::uint32_t vertical =
                average_bytes(color_buffer[p + view_width], color_buffer[p - view_width]);
            const std::uint32_t horizontal =
                average_bytes(color_buffer[p + 4], color_buffer[p - 4]);
            color_buffer[p] = darken_bytes(average_bytes(vertical, horizontal));
        }
        clear_row(color_buffer, 597);
    }
}
