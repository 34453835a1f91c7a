// The window's client area as an image in memory: 900 x 630 pixels 0x00RRGGBB, row by row from
// the top. Both backends draw into it; the native one uploads it on present(), the headless one
// is read back by tests and image dumps. It persists between frames, so whatever a frame does
// not draw keeps the pixels of earlier frames.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/platform.h"

// The window background: the scroll-bar system colour, shown until something draws over it.
inline constexpr std::uint32_t window_background = 0xC8C8C8;

class ClientImage {
public:
    ClientImage();

    // See Platform::stretch_image. A source rectangle that does not lie inside the image, an
    // empty rectangle or a null image draws nothing.
    void stretch_image(const std::uint32_t* pixels, int image_width, int image_height,
                       Rect source, Rect destination);
    void fill_rect(Rect area, std::uint32_t rgb);
    // Every character takes one 8 x 16 cell, drawn opaque; characters outside printable ASCII
    // draw an empty white cell.
    void text_out(int x, int y, std::string_view text);

    std::uint32_t pixel(int x, int y) const { return pixels_[y * client_width + x]; }
    std::span<const std::uint32_t> pixels() const { return pixels_; }

    // The source pixels that make one destination pixel along one axis.
    struct SourceSpan {
        int first;
        int count;
    };

private:
    std::vector<std::uint32_t> pixels_;
    // Per client column, the source columns of the current stretch; kept here so that a frame's
    // copy allocates nothing.
    std::array<SourceSpan, client_width> column_spans_{};
};
