// `quoravel sheet`: one PNG whose cells are the headless window pictures of every render mode
// at the same frame.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/mode_sheet.h"
#include "pipeline/render_modes.h"
#include "platform/image_text.h"
#include "support/child_program.h"
#include "support/scratch_folder.h"

namespace {

// Runs the real program to draw one sheet of all render modes, then checks the sheet against
// separate headless runs. Both kinds of run use the same model, seed 7 and frame, so a cell and
// its window picture must agree byte for byte. PNG files are read into packed RGB, and cells and
// captions are cut out of the sheet for comparison; the expected captions are drawn afresh in
// memory. A second test feeds in unusable command lines and expects a usage error with nothing
// written.
const std::filesystem::path program = QUORAVEL_BINARY;
const std::filesystem::path sample_model = std::filesystem::path(QUORAVEL_SOURCE_DIR) / "samples/torus_knot.3ds";

// Pixels lie row by row from the top, three bytes each with no padding, so rgb holds width *
// height * 3 bytes. A file that cannot be opened as a PNG leaves the image 0 x 0 and empty.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<png_byte> rgb;
};

RgbImage read_rgb_png(const std::filesystem::path& path) {
    RgbImage result;
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng refuses the structure unless its version is set before the first call and the rest is
    // zeroed.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << path << ": " << image.message;
        return result;
    }
    // Beginning the read fills in the file's own format. Replacing it here, before the size is
    // computed, makes libpng convert to three bytes a pixel and makes PNG_IMAGE_SIZE count those.
    image.format = PNG_FORMAT_RGB;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.rgb.resize(PNG_IMAGE_SIZE(image));
    // The row stride 0 means tightly packed rows, which the offsets in block rely on.
    if (!png_image_finish_read(&image, nullptr, result.rgb.data(), 0, nullptr)) {
        ADD_FAILURE() << path << ": " << image.message;
    }
    return result;
}

// A width x height block of the sheet from (left, top), as RGB bytes.
std::vector<png_byte> block(const RgbImage& sheet, int left, int top, int width, int height) {
    std::vector<png_byte> pixels;
    for (int y = top; y < top + height; ++y) {
        // The block must lie inside the sheet, as nothing is checked here. In a sheet 10 pixels
        // wide, left 2 and y 1 give byte (1 * 10 + 2) * 3 = 36.
        const auto row = sheet.rgb.begin() + (static_cast<std::ptrdiff_t>(y) * sheet.width + left) * 3;
        pixels.insert(pixels.end(), row, row + width * 3);
    }
    return pixels;
}

// The picture of the cell, below its caption row.
std::vector<png_byte> cell(const RgbImage& sheet, int mode) {
    const SheetCorner corner = sheet_cell_corner(mode);
    return block(sheet, corner.x, corner.y + sheet_caption_height, client_width, client_height);
}

// The caption row as the 8 x 16 font writes the text, white on the sheet's grey.
std::vector<png_byte> caption_row(const std::string& text) {
    std::vector<std::uint32_t> row(static_cast<std::size_t>(client_width) * sheet_caption_height, sheet_background);
    draw_text({row.data(), client_width, sheet_caption_height}, sheet_caption_x, sheet_caption_y, text,
              sheet_caption_ink, sheet_background);
    std::vector<png_byte> rgb;
    // Each pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the casts keep
    // the low byte, so 0x112233 becomes 11 22 33.
    for (const std::uint32_t pixel : row) {
        rgb.insert(rgb.end(), {static_cast<png_byte>(pixel >> 16), static_cast<png_byte>(pixel >> 8),
                               static_cast<png_byte>(pixel)});
    }
    return rgb;
}

// A headless run started in the mode that saves the window at the frame.
RgbImage window_picture(const std::filesystem::path& folder, int mode, int frame) {
    // A folder for each mode keeps the runs from overwriting one another's picture, since the file
    // name depends on the frame alone.
    const std::string out = "mode-" + std::to_string(mode);
    const ChildProgramRun run = run_child_program(
        program,
        {"--headless", "--seed", "7", "--mode", std::to_string(mode), "--frames", std::to_string(frame + 1),
         "--dump-window", std::to_string(frame), "--out", out, sample_model.string()},
        folder);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    char name[32];
    std::snprintf(name, sizeof name, "window-%04d.png", frame);
    return read_rgb_png(folder / out / name);
}

TEST(ModeSheet, CellsGoFromModeZeroToThirteenEachUnderItsNumberAndName) {
    constexpr int frame = 5;
    ScratchFolder folder;
    const ChildProgramRun run = run_child_program(
        program, {"sheet", "--frame", std::to_string(frame), "--seed", "7", "--out", "modes.png", sample_model.string()},
        folder.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // Symbolic links in the temporary folder's path are resolved, because the printed path is
    // compared as text.
    const std::filesystem::path sheet_path = std::filesystem::canonical(folder.path()) / "modes.png";
    EXPECT_EQ(run.out, "quoravel: wrote " + sheet_path.string() + " (frame " + std::to_string(frame) + ", seed 7)\n");

    const RgbImage sheet = read_rgb_png(sheet_path);
    // These two assertions also guard the cutting below: a sheet that failed to open is 0 x 0 and
    // ends the test before block indexes into it.
    ASSERT_EQ(sheet.width, 3624);
    ASSERT_EQ(sheet.height, 2640);
    for (int mode = 0; mode < render_mode_count; ++mode) {
        SCOPED_TRACE(render_mode_name(static_cast<RenderMode>(mode)));
        const RgbImage window = window_picture(folder.path(), mode, frame);
        EXPECT_TRUE(cell(sheet, mode) == window.rgb);
        const SheetCorner corner = sheet_cell_corner(mode);
        EXPECT_TRUE(block(sheet, corner.x, corner.y, client_width, sheet_caption_height) ==
                    caption_row(std::to_string(mode) + "  " + trimmed_mode_name(static_cast<RenderMode>(mode))));
    }
    EXPECT_EQ(sheet_caption(RenderMode::nodes), "0  Nodes of object");
    EXPECT_EQ(sheet_caption(RenderMode::simple_line), "13  Simple line without z coord. interp.");
    // The two cells after the last mode hold no picture.
    const std::vector<png_byte> grey(static_cast<std::size_t>(client_width) * sheet_cell_height * 3, 0x40);
    // The full cell height is compared, so an unused cell must have no caption either. One byte
    // value serves all three channels of the grey.
    for (int unused = render_mode_count; unused < sheet_columns * sheet_rows; ++unused) {
        const SheetCorner corner = sheet_cell_corner(unused);
        EXPECT_TRUE(block(sheet, corner.x, corner.y, client_width, sheet_cell_height) == grey) << "cell " << unused;
    }
}

TEST(ModeSheet, CommandLinesItCannotUseEndWithAUsageError) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
    };
    // The seed 65536 is one past the largest 16-bit value, 65535.
    const Case cases[] = {
        {"no model", {"sheet"}},
        {"a frame that is not a number", {"sheet", "--frame", "-1", sample_model.string()}},
        {"a seed out of range", {"sheet", "--seed", "65536", sample_model.string()}},
        {"a headless option", {"sheet", "--frames", "2", sample_model.string()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case means that a file found in it can only come from that
        // case's run.
        ScratchFolder folder;
        const ChildProgramRun run = run_child_program(program, c.arguments, folder.path());
        EXPECT_EQ(run.exit_code, 2) << run.err;
        EXPECT_FALSE(run.err.empty());
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    }
}

}  // namespace
