// The hand-made mesh's frames compared bit for bit with the frames committed under
// tests/data/frames/. With QUORAVEL_UPDATE_FRAMES=1 in the environment the tests write the
// references instead of comparing (and report themselves skipped); see the README there.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "hand_made_scene.h"
#include "mode_frame_case.h"
#include "pipeline/render_frame.h"
#include "support/frame_png_files.h"

namespace {

const std::filesystem::path reference_folder = std::filesystem::path(QUORAVEL_TEST_DATA_DIR) / "frames";
// Difference images go to a folder of their own, so a failing comparison leaves the committed
// references as they are.
const std::filesystem::path difference_folder = QUORAVEL_FRAMES_OUT_DIR;

// Mode value 1 at frame counter 40 gives hand-made-mode-01-frame-040.png. The number is the
// enumerator's value, so renumbering RenderMode makes the tests look for other files.
std::string reference_name(const ModeFrameCase& c) {
    char name[64];
    std::snprintf(name, sizeof name, "hand-made-mode-%02d-frame-%03u.png", static_cast<int>(c.mode),
                  c.frame_counter);
    return name;
}

// Only the exact value 1 switches to writing; an unset, empty or different value compares. The
// null test comes first because a string_view must not be built from a null pointer.
bool updating_references() {
    const char* value = std::getenv("QUORAVEL_UPDATE_FRAMES");
    return value != nullptr && std::string_view(value) == "1";
}

// All eight digits are printed, so a difference in the top byte alone is visible too.
std::string describe_pixel(const std::vector<std::uint32_t>& pixels, std::size_t index) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%08X", pixels[index]);
    return text;
}

class ReferenceFrame : public testing::TestWithParam<ModeFrameCase> {};

TEST_P(ReferenceFrame, MatchesTheCommittedFrameBitForBit) {
    const ModeFrameCase c = GetParam();
    auto store = make_hand_made_scene(c.mode, c.frame_counter);
    render_frame(*store);
    const std::vector<std::uint32_t> actual(store->color_buffer, store->color_buffer + view_pixels);
    const std::filesystem::path reference = reference_folder / reference_name(c);

    // This comes before the reference is read, so a reference that does not exist yet can be made.
    // A failed write fails the test, and the skip leaves the body before any comparison.
    if (updating_references()) {
        const std::string error = write_frame_png(reference, actual.data(), view_width, view_height);
        ASSERT_EQ(error, "");
        GTEST_SKIP() << "wrote " << reference.string();
    }

    const FramePngRead expected = read_frame_png(reference, view_width, view_height);
    // Stops here when the reference could not be read, before the loop indexes its pixels.
    ASSERT_TRUE(expected.error.empty())
        << expected.error << (expected.missing ? "; run the tests with QUORAVEL_UPDATE_FRAMES=1 to make it" : "");

    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] == expected.pixels[i]) continue;
        // The count is tested before it goes up, so first keeps the lowest differing index.
        if (differing++ == 0) first = i;
    }
    // A matching frame returns before any folder or image is made.
    if (differing == 0) return;

    std::filesystem::create_directories(difference_folder);
    const std::filesystem::path difference = difference_folder / reference_name(c);
    const std::string error =
        write_difference_png(difference, expected.pixels, actual, view_width, view_height);
    // Pixels are stored row by row: with a width of 900, index 1805 is reported as (5, 2). If the
    // difference image could not be written, its error takes the place of the path.
    ADD_FAILURE() << differing << " pixels differ from " << reference.string() << "; the first at ("
                  << first % view_width << ", " << first / view_width << "): expected "
                  << describe_pixel(expected.pixels, first) << ", drawn "
                  << describe_pixel(actual, first) << "; "
                  << (error.empty() ? "difference image: " + difference.string() : error);
}

using enum RenderMode;

// Twelve modes at two counters make 24 references, and a mode or counter added here needs its own
// files first.
INSTANTIATE_TEST_SUITE_P(HandMadeMesh, ReferenceFrame,
                         testing::ValuesIn(mode_frame_cases(
                             {nodes, flat_shading, gouraud_shading, environment_mapping,
                              texture_mapping, gouraud_texture_mapping, bump_texture_mapping,
                              gouraud_line, flat_shading_float_depth, environment_mapped_line,
                              textured_line, simple_line},
                             {0, 40})),
                         ModeFrameCaseName());

}  // namespace
