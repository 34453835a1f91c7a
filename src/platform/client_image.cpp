// Construction and plain fills of the client image.
#include "platform/client_image.h"

#include <algorithm>

// own_pixels_ is declared before pixels_ and so initialised first, which is why data() already
// points at the filled buffer.
ClientImage::ClientImage()
    : own_pixels_(client_pixel_count, window_background), pixels_(own_pixels_.data()) {}

void ClientImage::fill_rect(Rect area, std::uint32_t rgb) {
    const int x0 = std::max(area.x, 0);
    const int y0 = std::max(area.y, 0);
    // Added in 64 bits so the sum cannot overflow before it is clamped: x 10 with width 2147483647
    // ends at 900.
    const int x1 = static_cast<int>(
        std::min<std::int64_t>(std::int64_t{area.x} + area.width, client_width));
    const int y1 = static_cast<int>(
        std::min<std::int64_t>(std::int64_t{area.y} + area.height, client_height));
    for (int y = y0; y < y1; ++y) {
        std::fill(pixels_ + y * client_width + x0, pixels_ + y * client_width + x1,
                  rgb & 0xFFFFFF);
    }
}
