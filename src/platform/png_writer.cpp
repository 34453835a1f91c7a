// PNG output through libpng's simplified writer, which reports failures as text instead of
// jumping out of the caller.
#include "platform/png_writer.h"

#include <png.h>

#include <cstring>
#include <vector>

// Packs the pixels into R, G, B bytes without row gaps and hands the whole image to libpng in a
// single call. Sizes are widened to size_t before multiplying, and empty images are refused before
// anything is allocated.
PngWriteResult write_png(const std::string& path, const std::uint32_t* pixels, int width,
                         int height) {
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return {false, "cannot write PNG file " + path + ": the image is empty"};
    }
    std::vector<png_byte> rgb(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        rgb[i * 3 + 0] = static_cast<png_byte>(pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<png_byte>(pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<png_byte>(pixels[i]);
    }
    png_image image;
    // libpng expects a cleared structure with its version set before the write call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that the rows follow each other without padding.
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
    if (!ok) {
        std::string error = "cannot write PNG file " + path + ": " + image.message;
        png_image_free(&image);
        return {false, error};
    }
    return {true, ""};
}
