// The PNG writer: a client area written and read back with libpng, and its failures.
#include "platform/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/client_image.h"
#include "support/scratch_folder.h"

namespace {

struct ReadBack {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    png_uint_32 format = 0;
    std::vector<png_byte> rgb;
};

// Reads in libpng's two steps: the first takes the header, the second decodes the pixels. Failures
// go through ADD_FAILURE because ASSERT cannot be used in a function that returns a value; the
// caller then gets a result with empty or unfinished pixels.
ReadBack read_png(const std::string& path) {
    ReadBack result;
    png_image image;
    // libpng's simplified interface requires a zeroed structure with its version set before the
    // first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << image.message;
        return result;
    }
    result.width = image.width;
    result.height = image.height;
    // This must be taken before the next line, which replaces the file's own format with the one
    // wanted for the output.
    result.format = image.format;
    image.format = PNG_FORMAT_RGB;
    // The size depends on the format just set: three bytes a pixel, so 900 by 630 needs 1,701,000
    // bytes.
    result.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, result.rgb.data(), 0, nullptr)) {
        ADD_FAILURE() << image.message;
    }
    return result;
}

TEST(PngWriter, ClientAreaRoundTripsAsEightBitRgb) {
    ClientImage image;
    image.fill_rect({0, 0, 900, 30}, 0x000000);
    image.text_out(10, 10, "Gouraud Shading");
    // The three channels of this colour all differ, so any swap of red, green and blue shows up in
    // the comparison.
    image.fill_rect({500, 230, 400, 400}, 0x12AB34);
    ScratchFolder folder;
    const std::string path = (folder.path() / "client.png").string();

    const PngWriteResult result = write_png(path, image.pixels().data(), 900, 630);
    ASSERT_TRUE(result.written) << result.error;
    const ReadBack back = read_png(path);

    EXPECT_EQ(back.width, 900u);
    EXPECT_EQ(back.height, 630u);
    // The file itself is colour without alpha, 8 bits per channel.
    EXPECT_EQ(back.format, static_cast<png_uint_32>(PNG_FORMAT_RGB));
    // The loop indexes by the expected size, so a shorter buffer has to stop the test here.
    ASSERT_EQ(back.rgb.size(), 900u * 630u * 3u);
    for (std::size_t i = 0; i < 900u * 630u; ++i) {
        // For 0x12AB34 the bytes read back must be 0x12, 0xAB, 0x34, in that order.
        const std::uint32_t p = image.pixels()[i];
        ASSERT_EQ(back.rgb[i * 3 + 0], (p >> 16) & 0xFF) << i;
        ASSERT_EQ(back.rgb[i * 3 + 1], (p >> 8) & 0xFF) << i;
        ASSERT_EQ(back.rgb[i * 3 + 2], p & 0xFF) << i;
    }
}

TEST(PngWriter, TopByteIsDropped) {
    // Two different top bytes, 0xFF and 0x7F, must both leave the colours untouched: the byte is
    // neither stored nor blended in as alpha.
    const std::uint32_t pixels[2] = {0xFF102030, 0x7F405060};
    ScratchFolder folder;
    const std::string path = (folder.path() / "top.png").string();
    ASSERT_TRUE(write_png(path, pixels, 2, 1).written);
    const ReadBack back = read_png(path);
    EXPECT_EQ(back.rgb, (std::vector<png_byte>{0x10, 0x20, 0x30, 0x40, 0x50, 0x60}));
}

TEST(PngWriter, FailuresAreReportedWithThePath) {
    const std::uint32_t pixel = 0;
    ScratchFolder folder;
    const std::string missing_folder = (folder.path() / "no_such_folder" / "frame.png").string();
    struct Case {
        std::string path;
        const std::uint32_t* pixels;
        int width, height;
    };
    // One case fails at the file system, the other two at the arguments: a width of zero and no
    // pixels at all.
    const Case cases[] = {
        {missing_folder, &pixel, 1, 1},
        {(folder.path() / "empty.png").string(), &pixel, 0, 1},
        {(folder.path() / "null.png").string(), nullptr, 1, 1},
    };
    for (const Case& c : cases) {
        const PngWriteResult result = write_png(c.path, c.pixels, c.width, c.height);
        EXPECT_FALSE(result.written) << c.path;
        EXPECT_NE(result.error.find(c.path), std::string::npos) << result.error;
        // A refused write must not leave an empty or partial file behind.
        EXPECT_FALSE(std::filesystem::exists(c.path)) << c.path;
    }
}

}  // namespace
