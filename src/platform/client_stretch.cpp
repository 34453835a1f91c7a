// The scaled copy of an image rectangle into the client area, in the window system's default
// stretch mode: enlarging replicates source pixels, shrinking ANDs together the source pixels
// that fall on one destination pixel (dark detail survives a squeeze, as in BLACKONWHITE).
#include <algorithm>
#include <cstdint>

#include "platform/client_image.h"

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

}  // namespace

void ClientImage::stretch_image(const std::uint32_t* pixels, int image_width, int image_height,
                                Rect source, Rect destination) {
    if (pixels == nullptr || !inside_image(source, image_width, image_height) ||
        destination.width <= 0 || destination.height <= 0) {
        return;
    }
    // The mapping runs over the whole destination rectangle; clipping to the client area only
    // decides which of its pixels are written, so a clipped copy shows the same pixels as the
    // unclipped one would.
    const int x0 = std::max(destination.x, 0);
    const int x1 = static_cast<int>(
        std::min<std::int64_t>(std::int64_t{destination.x} + destination.width, client_width));
    const int y0 = std::max(destination.y, 0);
    const int y1 = static_cast<int>(
        std::min<std::int64_t>(std::int64_t{destination.y} + destination.height, client_height));
    for (int x = x0; x < x1; ++x) {
        column_spans_[x] = source_span(x - destination.x, source.width, destination.width);
    }
    for (int y = y0; y < y1; ++y) {
        const SourceSpan rows = source_span(y - destination.y, source.height, destination.height);
        std::uint32_t* out = pixels_.data() + y * client_width;
        for (int x = x0; x < x1; ++x) {
            const SourceSpan columns = column_spans_[x];
            std::uint32_t combined = 0xFFFFFFFF;
            for (int sy = source.y + rows.first; sy < source.y + rows.first + rows.count; ++sy) {
                const std::uint32_t* row = pixels + sy * image_width + source.x;
                for (int sx = columns.first; sx < columns.first + columns.count; ++sx) {
                    combined &= row[sx];
                }
            }
            // The top byte is never shown.
            out[x] = combined & 0xFFFFFF;
        }
    }
}
