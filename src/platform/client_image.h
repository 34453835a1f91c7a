// The window's client area as an image in memory: 900 x 630 pixels 0x00RRGGBB, row by row from
// the top. Both backends draw into it; the native one keeps it in the memory the window is shown
// from where its format allows (on X11 an image shared with the server), the headless one in
// memory of its own, read back by tests and image dumps. It persists between frames, so whatever a frame does not draw keeps the
// pixels of earlier frames.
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
    // The pixels may live elsewhere (move_to), so a copy would share them.
    ClientImage(const ClientImage&) = delete;
    ClientImage& operator=(const ClientImage&) = delete;

    // See Platform::stretch_image. A source rectangle that does not lie inside the image, an
    // empty rectangle or a null image draws nothing. Copies in which every destination pixel
    // takes one source row and at most two source columns (the view in both layouts, the
    // panel) take a row-wise path; every other one takes stretch_image_per_pixel.
    void stretch_image(const std::uint32_t* pixels, int image_width, int image_height,
                       Rect source, Rect destination);
    // The same copy, each destination pixel combined from its source pixels one by one: the
    // definition that the row-wise path has to match pixel for pixel.
    void stretch_image_per_pixel(const std::uint32_t* pixels, int image_width,
                                 int image_height, Rect source, Rect destination);
    void fill_rect(Rect area, std::uint32_t rgb);
    // Every character takes one 8 x 16 cell, drawn opaque; characters outside printable ASCII
    // draw an empty white cell.
    void text_out(int x, int y, std::string_view text);

    std::uint32_t pixel(int x, int y) const { return pixels_[y * client_width + x]; }
    std::span<const std::uint32_t> pixels() const { return {pixels_, client_pixel_count}; }

    // From now on the image lives in storage (client_pixel_count pixels, rows without gaps),
    // which must hold the picture drawn so far; the image's own memory is no longer used.
    void move_to(std::uint32_t* storage) { pixels_ = storage; }

    // The source pixels that make one destination pixel along one axis.
    struct SourceSpan {
        int first;
        int count;
    };

    static constexpr std::size_t client_pixel_count = std::size_t{client_width} * client_height;

private:
    struct Clip {
        int x0, x1, y0, y1;
    };
    static Clip clip_to_client(Rect destination);
    void set_column_spans(Clip clip, int source_width, Rect destination);
    void stretch_row_wise(const std::uint32_t* pixels, int image_width, Rect source,
                          Rect destination, Clip clip);

    std::vector<std::uint32_t> own_pixels_;
    std::uint32_t* pixels_;
    // Per client column, the source columns of the current stretch; kept here so that a frame's
    // copy allocates nothing.
    std::array<SourceSpan, client_width> column_spans_{};
};
