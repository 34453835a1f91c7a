/*
 * Draws the model once in each render mode and writes all the pictures, with captions, as one PNG.
 * For each mode run_sheet starts a fresh store and platform and runs the main loop up to the
 * chosen frame, where CellCapture copies the client area straight into the sheet's memory. The
 * sheet, the threads and the seed are shared by all modes.
 */
#include "app/mode_sheet.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <vector>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/output_paths.h"
#include "app/start_up.h"
#include "app/start_settings.h"
#include "app/thread_shortfall.h"
#include "pipeline/frame_threads.h"
#include "pipeline/render_modes.h"
#include "platform/headless/headless_platform.h"
#include "platform/image_text.h"
#include "platform/png_writer.h"
#include "scene/processor_calls.h"
#include "scene/scene_store.h"

namespace {

constexpr int run_failed = 1;
constexpr int usage_error = 2;

// Runs up to the sheet frame and copies the client area of that frame into its cell.
class CellCapture final : public LoopObserver {
public:
    CellCapture(std::uint64_t frame, const Platform& platform, std::uint32_t* cell)
        : frame_(frame), platform_(platform), cell_(cell) {}

    // The sheet frame itself must still run: frame 0 takes one iteration, frame 5 takes six.
    bool may_start(std::uint64_t iteration) override { return iteration <= frame_; }

    void frame_presented(std::uint64_t iteration) override {
        if (iteration != frame_) return;
        const auto pixels = platform_.client_pixels();
        for (int y = 0; y < client_height; ++y) {
            // Source rows lie client_width apart and target rows sheet_width apart, so the picture
            // lands as a block inside the wider sheet.
            std::copy_n(pixels.begin() + y * client_width, client_width, cell_ + y * sheet_width);
        }
    }

private:
    std::uint64_t frame_;
    const Platform& platform_;
    // Points into the sheet's vector, which must not be resized while the capture is in use.
    std::uint32_t* cell_;
};

std::uint32_t* picture_of(std::vector<std::uint32_t>& sheet, int mode) {
    const SheetCorner corner = sheet_cell_corner(mode);
    // The picture starts below the caption strip, hence the added height. The cast comes before
    // the product with the row width, so that the offset is computed as size_t rather than int.
    return sheet.data() + static_cast<std::size_t>(corner.y + sheet_caption_height) * sheet_width + corner.x;
}

void write_caption(std::vector<std::uint32_t>& sheet, RenderMode mode) {
    const SheetCorner corner = sheet_cell_corner(static_cast<int>(mode));
    draw_text({sheet.data(), sheet_width, sheet_height}, corner.x + sheet_caption_x, corner.y + sheet_caption_y,
              sheet_caption(mode), sheet_caption_ink, sheet_background);
}

}  // namespace

std::string sheet_caption(RenderMode mode) {
    return std::to_string(static_cast<int>(mode)) + "  " + trimmed_mode_name(mode);
}

int run_sheet(const RunOptions& options) {
    const NamedPath model{"the model", *options.model_path};
    const NamedPath out{"--out", options.sheet_out};
    // Checked before any frame is drawn, so that an unusable --out costs no rendering time.
    if (const auto problem = output_path_problem({&model, 1}, {&out, 1})) {
        std::cerr << "quoravel: " << *problem << "\n";
        return usage_error;
    }
    // The lights and the height field come from the seed; one for all cells keeps them alike.
    const std::uint16_t seed = options.seed ? *options.seed : static_cast<std::uint16_t>(cycle_count());
    std::vector<std::uint32_t> sheet(static_cast<std::size_t>(sheet_width) * sheet_height, sheet_background);
    FrameThreads threads(options.threads);
    tell_thread_shortfall(threads);
    for (int mode = 0; mode < render_mode_count; ++mode) {
        // A new store for each mode keeps settings and counters left by one mode out of the next
        // picture.
        auto store = make_scene_store();
        store->fixed_random_seed = seed;
        HeadlessPlatform platform;
        // Leaving here comes before write_png, so a failed start-up writes no half-filled sheet.
        if (start_up(*store, platform, options.model_path, threads) != StartUpOutcome::ready) {
            return run_failed;
        }
        reach_start_settings(*store, platform, threads, StartSettings{.mode = static_cast<RenderMode>(mode)});
        CellCapture capture(options.sheet_frame, platform, picture_of(sheet, mode));
        main_loop(*store, platform, capture, threads);
        write_caption(sheet, static_cast<RenderMode>(mode));
    }
    const std::string path = std::filesystem::absolute(options.sheet_out).string();
    const PngWriteResult result = write_png(path, sheet.data(), sheet_width, sheet_height);
    if (!result.written) {
        std::cerr << "quoravel: " << result.error << "\n";
        return run_failed;
    }
    // The seed is printed because without --seed it came from the cycle counter; giving it back
    // with --seed brings the same lights and height field again.
    std::cout << "quoravel: wrote " << path << " (frame " << options.sheet_frame << ", seed " << seed << ")"
              << std::endl;
    return 0;
}
