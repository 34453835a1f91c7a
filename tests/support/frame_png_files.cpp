// Through libpng's simplified interface, which reports failures as text. Its BGRA format
// holds the bytes in the order of a pixel word in memory on a little-endian machine.
#include "support/frame_png_files.h"

#include <png.h>

#include <bit>
#include <cstring>

#include "platform/png_writer.h"

// On a big-endian machine the bytes of a pixel word would lie in the opposite order to
// PNG_FORMAT_BGRA.
static_assert(std::endian::native == std::endian::little);

namespace {

// libpng's simplified calls expect a zeroed structure with its version set before first use.
png_image blank_image() {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    return image;
}

}  // namespace

std::string write_frame_png(const std::filesystem::path& path, const std::uint32_t* pixels,
                            int width, int height) {
    png_image image = blank_image();
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_BGRA;
    // The row stride of 0 tells libpng that the rows are packed, width pixels each.
    if (png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr)) return "";
    std::string error = "cannot write " + path.string() + ": " + image.message;
    png_image_free(&image);
    return error;
}

// A file that does not exist sets missing as well as error, so a caller can tell it from one that
// is unreadable or of the wrong size.
FramePngRead read_frame_png(const std::filesystem::path& path, int width, int height) {
    FramePngRead read;
    if (!std::filesystem::exists(path)) {
        read.missing = true;
        read.error = path.string() + " does not exist";
        return read;
    }
    png_image image = blank_image();
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        read.error = "cannot read " + path.string() + ": " + image.message;
        return read;
    }
    // The size must match before the pixels are read, since the buffer below is sized from the
    // arguments and libpng fills it by the file's own size. Leaving here skips
    // png_image_finish_read, which would have released the image, so it is freed by hand.
    if (image.width != static_cast<png_uint_32>(width) ||
        image.height != static_cast<png_uint_32>(height)) {
        read.error = path.string() + " is " + std::to_string(image.width) + " x " +
                     std::to_string(image.height);
        png_image_free(&image);
        return read;
    }
    // Set after the header is read, because that step stores the file's own format here.
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        read.error = "cannot read " + path.string() + ": " + image.message;
        return read;
    }
    read.pixels = std::move(pixels);
    return read;
}

// expected must hold at least as many pixels as actual, whose size sets the loop.
std::vector<std::uint32_t> difference_image(const std::vector<std::uint32_t>& expected,
                                            const std::vector<std::uint32_t>& actual) {
    constexpr std::uint32_t differs = 0xFF00FF;
    std::vector<std::uint32_t> image(actual.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // Shifting by 2 quarters each colour, and the mask drops the bits that slid in from the
        // byte above: 0x00FF8040 becomes 0x3F2010. No dimmed channel exceeds 0x3F, so none can
        // look like the magenta.
        image[i] = expected[i] == actual[i] ? (actual[i] >> 2) & 0x3F3F3F : differs;
    }
    return image;
}

std::string write_difference_png(const std::filesystem::path& path,
                                 const std::vector<std::uint32_t>& expected,
                                 const std::vector<std::uint32_t>& actual, int width, int height) {
    // The temporary image lives until the end of this full expression, so its data stays valid
    // throughout write_png.
    const PngWriteResult written =
        write_png(path.string(), difference_image(expected, actual).data(), width, height);
    return written.written ? "" : written.error;
}
