/*
 * Tests the PNG helpers for frames: a written frame must read back with all 32 bits of its pixels,
 * a file that cannot be used must say why, and the difference image must show mismatches.
 */
#include "support/frame_png_files.h"

#include <gtest/gtest.h>

#include <random>

#include "support/scratch_folder.h"

namespace {

TEST(FramePngFiles, KeepAllFourBytesOfEveryPixel) {
    // Random words cover colour under a top byte of 0 (as lines draw it) and of 0xFF
    // (triangles) and everything between, which a writer that premultiplied would change.
    std::mt19937 random(11);
    std::vector<std::uint32_t> pixels(64 * 48);
    for (std::uint32_t& p : pixels) p = static_cast<std::uint32_t>(random());
    // Premultiplying by the top byte would turn this one into 0.
    pixels[0] = 0x00FFFFFF;
    pixels[1] = 0xFF000000;
    pixels[2] = 0x00000001;

    ScratchFolder folder;
    const auto path = folder.path() / "frame.png";
    ASSERT_EQ(write_frame_png(path, pixels.data(), 64, 48), "");
    const FramePngRead read = read_frame_png(path, 64, 48);
    ASSERT_EQ(read.error, "");
    EXPECT_TRUE(read.pixels == pixels);
}

TEST(FramePngFiles, AFrameOfAnotherSizeOrNoFileIsNotRead) {
    ScratchFolder folder;
    const auto path = folder.path() / "frame.png";
    const std::vector<std::uint32_t> pixels(8 * 4, 0xFF123456u);
    ASSERT_EQ(write_frame_png(path, pixels.data(), 8, 4), "");

    // 4 x 8 has the same 32 pixels as 8 x 4, so a check of the total alone would accept it.
    const FramePngRead wrong_size = read_frame_png(path, 4, 8);
    EXPECT_TRUE(wrong_size.pixels.empty());
    EXPECT_FALSE(wrong_size.missing);
    EXPECT_NE(wrong_size.error.find("8 x 4"), std::string::npos) << wrong_size.error;

    const FramePngRead absent = read_frame_png(folder.path() / "absent.png", 8, 4);
    EXPECT_TRUE(absent.pixels.empty());
    // Tells an absent file from one of the wrong size, where it stays false.
    EXPECT_TRUE(absent.missing);
}

TEST(FramePngFiles, TheDifferenceImageMarksEveryPixelThatDiffersInAnyByte) {
    const std::vector<std::uint32_t> expected = {0xFF808080, 0x00112233, 0xFF445566, 0};
    const std::vector<std::uint32_t> actual = {0xFF808080, 0xFF112233, 0xFF445567, 0};
    // Equal pixels are dimmed, 0x80 to 0x20 per channel. The second pair differs only in its top
    // byte and the third by one in its lowest, yet both turn 0xFF00FF.
    const std::vector<std::uint32_t> image = difference_image(expected, actual);
    EXPECT_EQ(image, (std::vector<std::uint32_t>{0x202020, 0xFF00FF, 0xFF00FF, 0}));
}

}  // namespace
