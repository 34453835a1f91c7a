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
#include "app/window_proc.h"
#include "app/thread_shortfall.h"
#include "pipeline/frame_threads.h"
#include "platform/headless/headless_platform.h"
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

    bool may_start(std::uint64_t iteration) override { return iteration <= frame_; }

    void frame_presented(std::uint64_t iteration) override {
        if (iteration != frame_) return;
        const auto pixels = platform_.client_pixels();
        for (int y = 0; y < client_height; ++y) {
            std::copy_n(pixels.begin() + y * client_width, client_width, cell_ + y * sheet_width);
        }
    }

private:
    std::uint64_t frame_;
    const Platform& platform_;
    std::uint32_t* cell_;
};

std::uint32_t* cell_of(std::vector<std::uint32_t>& sheet, int mode) {
    const int x = (mode % sheet_columns) * (client_width + sheet_gap);
    const int y = (mode / sheet_columns) * (client_height + sheet_gap);
    return sheet.data() + y * sheet_width + x;
}

}  // namespace

int run_sheet(const RunOptions& options) {
    const NamedPath model{"the model", *options.model_path};
    const NamedPath out{"--out", options.sheet_out};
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
        auto store = make_scene_store();
        store->fixed_random_seed = seed;
        HeadlessPlatform platform;
        if (start_up(*store, platform, options.model_path, threads) != StartUpOutcome::ready) {
            return run_failed;
        }
        for (int press = 0; press < mode; ++press) {
            window_proc(*store, platform, threads,
                        Message{.kind = MessageKind::key_down, .key = vk_space});
        }
        CellCapture capture(options.sheet_frame, platform, cell_of(sheet, mode));
        main_loop(*store, platform, capture, threads);
    }
    const std::string path = std::filesystem::absolute(options.sheet_out).string();
    const PngWriteResult result = write_png(path, sheet.data(), sheet_width, sheet_height);
    if (!result.written) {
        std::cerr << "quoravel: " << result.error << "\n";
        return run_failed;
    }
    std::cout << "quoravel: wrote " << path << " (frame " << options.sheet_frame << ", seed " << seed << ")"
              << std::endl;
    return 0;
}
