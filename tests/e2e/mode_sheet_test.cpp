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
#include "support/child_program.h"
#include "support/scratch_folder.h"

namespace {

const std::filesystem::path program = QUORAVEL_BINARY;
const std::filesystem::path sample_model = std::filesystem::path(QUORAVEL_SOURCE_DIR) / "samples/torus_knot.3ds";

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<png_byte> rgb;
};

RgbImage read_rgb_png(const std::filesystem::path& path) {
    RgbImage result;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << path << ": " << image.message;
        return result;
    }
    image.format = PNG_FORMAT_RGB;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, result.rgb.data(), 0, nullptr)) {
        ADD_FAILURE() << path << ": " << image.message;
    }
    return result;
}

// The cell of the mode, cut out of the sheet.
std::vector<png_byte> cell(const RgbImage& sheet, int mode) {
    const int left = (mode % sheet_columns) * (client_width + sheet_gap);
    const int top = (mode / sheet_columns) * (client_height + sheet_gap);
    std::vector<png_byte> pixels;
    for (int y = top; y < top + client_height; ++y) {
        const auto row = sheet.rgb.begin() + (static_cast<std::ptrdiff_t>(y) * sheet.width + left) * 3;
        pixels.insert(pixels.end(), row, row + client_width * 3);
    }
    return pixels;
}

// A headless run that presses SPACE once per mode number, from the first iteration on, and
// saves the window at the frame.
RgbImage window_picture(const std::filesystem::path& folder, int mode, int frame) {
    std::string keys = "wait";
    for (int press = 0; press < mode; ++press) keys += " SPACE";
    const std::string out = "mode-" + std::to_string(mode);
    const ChildProgramRun run = run_child_program(
        program,
        {"--headless", "--seed", "7", "--frames", std::to_string(frame + 1), "--keys", keys, "--dump-window",
         std::to_string(frame), "--out", out, sample_model.string()},
        folder);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    char name[32];
    std::snprintf(name, sizeof name, "window-%04d.png", frame);
    return read_rgb_png(folder / out / name);
}

TEST(ModeSheet, EveryCellIsTheHeadlessWindowPictureOfItsModeAtTheFrame) {
    // Late enough that a headless run can reach the last mode with one SPACE per iteration.
    constexpr int frame = render_mode_count + 1;
    ScratchFolder folder;
    const ChildProgramRun run = run_child_program(
        program, {"sheet", "--frame", std::to_string(frame), "--seed", "7", "--out", "modes.png", sample_model.string()},
        folder.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::filesystem::path sheet_path = std::filesystem::canonical(folder.path()) / "modes.png";
    EXPECT_EQ(run.out, "quoravel: wrote " + sheet_path.string() + " (frame " + std::to_string(frame) + ", seed 7)\n");

    const RgbImage sheet = read_rgb_png(sheet_path);
    ASSERT_EQ(sheet.width, sheet_width);
    ASSERT_EQ(sheet.height, sheet_height);
    for (int mode = 0; mode < render_mode_count; ++mode) {
        SCOPED_TRACE(render_mode_name(static_cast<RenderMode>(mode)));
        const RgbImage window = window_picture(folder.path(), mode, frame);
        EXPECT_TRUE(cell(sheet, mode) == window.rgb);
    }
    // The two cells after the last mode hold no picture.
    const std::vector<png_byte> grey(static_cast<std::size_t>(client_width) * client_height * 3, 0x40);
    for (int unused = render_mode_count; unused < sheet_columns * sheet_rows; ++unused) {
        EXPECT_TRUE(cell(sheet, unused) == grey) << "cell " << unused;
    }
}

TEST(ModeSheet, CommandLinesItCannotUseEndWithAUsageError) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"no model", {"sheet"}},
        {"a frame that is not a number", {"sheet", "--frame", "-1", sample_model.string()}},
        {"a seed out of range", {"sheet", "--seed", "65536", sample_model.string()}},
        {"a headless option", {"sheet", "--frames", "2", sample_model.string()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const ChildProgramRun run = run_child_program(program, c.arguments, folder.path());
        EXPECT_EQ(run.exit_code, 2) << run.err;
        EXPECT_FALSE(run.err.empty());
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    }
}

}  // namespace
