// The scaled copy of an image rectangle into the client area, in the window system's default
// stretch mode: enlarging replicates source pixels, shrinking ANDs together the source pixels
// that fall on one destination pixel (dark detail survives a squeeze, as in BLACKONWHITE).
#include <algorithm>
#include <cstdint>

#include "platform/client_image.h"
#include "scene/sse2.h"

namespace {

// Destination pixel d along an axis of src source and dst destination pixels.
ClientImage::SourceSpan source_span(int d, int src, int dst) {
    const std::int64_t s = src;
    if (src <= dst) {
        // Enlarging (or 1:1): every destination pixel takes exactly one source pixel,
        // floor(d * src / dst), so some source pixels appear twice.
        return {static_cast<int>(d * s / dst), 1};
    }
    // Shrinking: source pixel i lands on destination floor(i * dst / src); the pixels landing on
    // d run from ceil(d * src / dst) up to, not including, ceil((d + 1) * src / dst).
    const int first = static_cast<int>((d * s + dst - 1) / dst);
    const int end = static_cast<int>(((d + 1) * s + dst - 1) / dst);
    return {first, end - first};
}

bool inside_image(Rect r, int image_width, int image_height) {
    return r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= image_width &&
           r.y + r.height <= image_height;
}

constexpr std::uint32_t shown_bits = 0xFFFFFF;  // the top byte is never shown

void copy_shown_bits_per_pixel(const std::uint32_t* from, std::uint32_t* to, int count) {
    for (int x = 0; x < count; ++x) to[x] = from[x] & shown_bits;
}

// The same copy, four pixels at a time, with stores that bypass the cache: the client image is
// written once a frame and next read by the window system (on X11 another process), so the
// stores neither read its lines in first nor push the frame's own buffers out of the cache.
// The caller ends a run of these copies with an _mm_sfence, so that every pixel is in memory
// before the image is shown.
void stream_shown_bits(const std::uint32_t* from, std::uint32_t* to, int count) {
    // Up to the first pixel on a 16-byte boundary, one pixel at a time.
    const int misaligned = static_cast<int>(reinterpret_cast<std::uintptr_t>(to) / sizeof(*to) % 4);
    int x = std::min(count, (4 - misaligned) % 4);
    copy_shown_bits_per_pixel(from, to, x);
    const __m128i mask = _mm_set1_epi32(static_cast<int>(shown_bits));
    for (; x + 4 <= count; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + x), _mm_and_si128(four, mask));
    }
    copy_shown_bits_per_pixel(from + x, to + x, count - x);
}

}  // namespace

void ClientImage::stretch_image(const std::uint32_t* pixels, int image_width, int image_height,
                                Rect source, Rect destination) {
    if (source.height <= destination.height &&
        std::int64_t{source.width} <= 2 * std::int64_t{destination.width}) {
        if (pixels == nullptr || !inside_image(source, image_width, image_height)) return;
        const Clip clip = clip_to_client(destination);
        if (clip.x0 < clip.x1 && clip.y0 < clip.y1) {
            stretch_row_wise(pixels, image_width, source, destination, clip);
        }
        return;
    }
    stretch_image_per_pixel(pixels, image_width, image_height, source, destination);
}

// The mapping runs over the whole destination rectangle; clipping to the client area only
// decides which of its pixels are written, so a clipped copy shows the same pixels as the
// unclipped one would.
ClientImage::Clip ClientImage::clip_to_client(Rect destination) {
    return {std::max(destination.x, 0),
            static_cast<int>(std::min<std::int64_t>(
                std::int64_t{destination.x} + destination.width, client_width)),
            std::max(destination.y, 0),
            static_cast<int>(std::min<std::int64_t>(
                std::int64_t{destination.y} + destination.height, client_height))};
}

void ClientImage::set_column_spans(Clip clip, int source_width, Rect destination) {
    for (int x = clip.x0; x < clip.x1; ++x) {
        column_spans_[x] = source_span(x - destination.x, source_width, destination.width);
    }
}

// Every destination row takes one source row (a row repeated by the enlargement is read from
// the source again, not from the row just streamed out); each destination pixel ANDs at most
// two source columns, the first and the last of its span (the same one when the span has one).
void ClientImage::stretch_row_wise(const std::uint32_t* pixels, int image_width, Rect source,
                                   Rect destination, Clip clip) {
    const bool columns_one_to_one = source.width == destination.width;
    if (!columns_one_to_one) set_column_spans(clip, source.width, destination);
    const int width = clip.x1 - clip.x0;
    for (int y = clip.y0; y < clip.y1; ++y) {
        const int row_index =
            source.y + source_span(y - destination.y, source.height, destination.height).first;
        std::uint32_t* out = pixels_ + y * client_width;
        const std::uint32_t* row = pixels + row_index * image_width + source.x;
        if (columns_one_to_one) {
            stream_shown_bits(row + (clip.x0 - destination.x), out + clip.x0, width);
            continue;
        }
        for (int x = clip.x0; x < clip.x1; ++x) {
            const SourceSpan columns = column_spans_[x];
            out[x] = row[columns.first] & row[columns.first + columns.count - 1] & shown_bits;
        }
    }
    if (columns_one_to_one) _mm_sfence();
}

void ClientImage::stretch_image_per_pixel(const std::uint32_t* pixels, int image_width,
                                          int image_height, Rect source, Rect destination) {
    if (pixels == nullptr || !inside_image(source, image_width, image_height) ||
        destination.width <= 0 || destination.height <= 0) {
        return;
    }
    const Clip clip = clip_to_client(destination);
    set_column_spans(clip, source.width, destination);
    for (int y = clip.y0; y < clip.y1; ++y) {
        const SourceSpan rows = source_span(y - destination.y, source.height, destination.height);
        std::uint32_t* out = pixels_ + y * client_width;
        for (int x = clip.x0; x < clip.x1; ++x) {
            const SourceSpan columns = column_spans_[x];
            std::uint32_t combined = 0xFFFFFFFF;
            for (int sy = source.y + rows.first; sy < source.y + rows.first + rows.count; ++sy) {
                const std::uint32_t* row = pixels + sy * image_width + source.x;
                for (int sx = columns.first; sx < columns.first + columns.count; ++sx) {
                    combined &= row[sx];
                }
            }
            out[x] = combined & shown_bits;
        }
    }
}
