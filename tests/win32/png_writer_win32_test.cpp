// PNG files through the imaging component: the signature, the header with the image's size and
// 8-bit colour, and a failure that names the file and leaves nothing behind.
#include "platform/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/file_contents.h"
#include "support/scratch_folder.h"

namespace {

std::uint32_t big_endian_at(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
}

TEST(PngWriterOnWindows, WritesAnRgbImageOfTheGivenSize) {
    ScratchFolder scratch;
    const std::uint32_t pixels[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xC8C8C8};
    const std::filesystem::path path = scratch.path() / "picture.png";
    const PngWriteResult result = write_png(path.string(), pixels, 3, 2);
    ASSERT_TRUE(result.written) << result.error;
    const std::vector<std::uint8_t> bytes = file_bytes(path);
    ASSERT_GT(bytes.size(), 33u);
    const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8), signature);
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    EXPECT_EQ(big_endian_at(bytes, 16), 3u);
    EXPECT_EQ(big_endian_at(bytes, 20), 2u);
    EXPECT_EQ(bytes[24], 8);  // bits per channel
    EXPECT_EQ(bytes[25], 2);  // colour type: RGB
}

TEST(PngWriterOnWindows, AFileThatCannotBeMadeIsReportedByName) {
    ScratchFolder scratch;
    const std::uint32_t pixel = 0;
    const std::filesystem::path path = scratch.path() / "missing" / "picture.png";
    const PngWriteResult result = write_png(path.string(), &pixel, 1, 1);
    EXPECT_FALSE(result.written);
    EXPECT_NE(result.error.find("cannot write PNG file " + path.string()), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

}  // namespace
