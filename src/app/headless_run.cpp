/*
 * Plays the main loop on an in-memory platform and saves chosen frames. run_headless first refuses
 * unusable dump paths with exit code 2, then starts up with the model, applies the start settings
 * and makes the dump folder, and only then enters the loop. HeadlessObserver limits the loop and
 * writes the dumps from its callbacks; a dump that fails does not stop the loop but makes the exit
 * code 1.
 */
#include "app/headless_run.h"

#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include "app/command_line.h"
#include "app/frame_dump.h"
#include "app/main_loop.h"
#include "app/output_paths.h"
#include "scene/scene_store.h"
#include "app/start_settings.h"
#include "app/start_up.h"
#include "app/thread_shortfall.h"
#include "app/timing_overlay.h"
#include "pipeline/frame_threads.h"
#include "platform/headless/headless_platform.h"
#include "platform/png_writer.h"

namespace {

void print_stats(const SceneStore& store) {
    std::cout << "vertex_count=" << store.vertex_count << " face_count=" << store.face_count << std::endl;
}

// The headless run's additions to the main loop: its iteration limit, the dumps and the
// statistics. A dump that cannot be written is reported and fails the run at its end.
class HeadlessObserver final : public LoopObserver {
public:
    HeadlessObserver(const RunOptions& options, const HeadlessPlatform& platform, const SceneStore& store)
        : options_(options), platform_(platform), store_(store) {}

    // Iterations count from 0, so a limit of 3 runs 0, 1 and 2, and a dump asked for iteration 3
    // is then not written.
    bool may_start(std::uint64_t iteration) override { return iteration < options_.frames; }

    void frame_rendered(std::uint64_t iteration, const SceneStore& store) override {
        // This dump is taken before the mode name is written, so it holds the drawn view alone.
        if (!options_.dump_frames.contains(iteration)) return;
        const auto path = options_.out_dir / frame_dump_name(iteration);
        write_pixels(path, store.color_buffer, view_pixels);
    }

    void frame_presented(std::uint64_t iteration) override {
        // The panel as this iteration's presentation redrew it (or as it was last drawn).
        if (options_.dump_panel && options_.dump_frames.contains(iteration)) {
            write_pixels(options_.out_dir / panel_dump_name(iteration), store_.panel_buffer, panel_pixels);
        }
        if (!options_.dump_windows.contains(iteration)) return;
        const auto path = options_.out_dir / window_dump_name(iteration);
        PngWriteResult result =
            write_png(path.string(), platform_.client_image().pixels().data(), client_width, client_height);
        if (!result.written) fail(result.error);
    }

    void message_handled(const Message& message, const SceneStore& store) override {
        // The counts are printed after window_proc has handled F2, so they describe the mesh as
        // that left it.
        if (options_.stats && message.kind == MessageKind::key_down && message.key == vk_f2) print_stats(store);
    }

    bool failed() const { return failed_; }

private:
    void write_pixels(const std::filesystem::path& path, const std::uint32_t* pixels, int count) {
        // Zero means success, so the branch is entered only with an errno, which strerror turns
        // into words.
        if (const int error = write_bgra_pixels(path, pixels, count)) {
            fail("cannot write " + path.string() + ": " + std::strerror(error));
        }
    }

    // Failures are reported one by one and only remembered, so later dumps are still tried.
    void fail(const std::string& text) {
        std::cerr << "quoravel: " << text << "\n";
        failed_ = true;
    }

    // These are references: the options, the platform and the store must outlive the observer.
    const RunOptions& options_;
    const HeadlessPlatform& platform_;
    const SceneStore& store_;
    bool failed_ = false;
};

constexpr int run_failed = 1;
constexpr int usage_error = 2;

// The dump folder takes new files, and where it exists already none of the dumps is the model.
std::optional<std::string> dump_problem(const RunOptions& options) {
    // Without dumps nothing goes into the folder, so a bad --out is no reason to refuse the run.
    if (options.dump_frames.empty() && options.dump_windows.empty()) return std::nullopt;
    if (auto problem = output_folder_problem({"--out", options.out_dir})) return problem;
    std::error_code error;
    // A folder that does not exist yet cannot hold the model, so no dump name can clash with it.
    if (!std::filesystem::exists(options.out_dir, error)) return std::nullopt;
    // The model path must be set by now, as it is read without a test.
    const NamedPath model{"the model", *options.model_path};
    const auto check = [&](const std::string& name) {
        const NamedPath dump{"the dump", options.out_dir / name};
        return output_path_problem({&model, 1}, {&dump, 1});
    };
    for (const std::uint64_t iteration : options.dump_frames) {
        if (auto problem = check(frame_dump_name(iteration))) return problem;
        // Panel dumps share the iterations of the frame dumps; without those, dump_panel has no
        // effect.
        if (options.dump_panel) {
            if (auto problem = check(panel_dump_name(iteration))) return problem;
        }
    }
    for (const std::uint64_t iteration : options.dump_windows) {
        if (auto problem = check(window_dump_name(iteration))) return problem;
    }
    return std::nullopt;
}

}  // namespace

int run_headless(const RunOptions& options) {
    if (const auto problem = dump_problem(options)) {
        std::cerr << "quoravel: " << *problem << "\n";
        return usage_error;
    }
    auto store = make_scene_store();
    // Set before start_up, so that a given seed already holds for what start-up draws at random.
    store->fixed_random_seed = options.seed;
    HeadlessPlatform platform(options.keys);
    FrameThreads threads(options.threads);
    tell_thread_shortfall(threads);

    if (start_up(*store, platform, options.model_path, threads) != StartUpOutcome::ready) {
        return run_failed;
    }
    reach_start_settings(*store, platform, threads, options.start);
    if (options.stats) print_stats(*store);

    // Made only once the model has loaded, so a failed start-up leaves no new folder behind. A
    // folder that is already there is no error.
    if (!options.dump_frames.empty() || !options.dump_windows.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.out_dir, error);
        if (error) {
            std::cerr << "quoravel: cannot make the folder " << options.out_dir.string() << ": " << error.message()
                      << "\n";
            return run_failed;
        }
    }

    HeadlessObserver observer(options, platform, *store);
    TimingOverlay overlay(observer, threads.count());
    // The loop takes one observer, either the overlay built around ours or ours alone. The cast
    // gives both branches a common type, without which the expression would not compile.
    LoopObserver& run = options.overlay ? static_cast<LoopObserver&>(overlay) : observer;
    const int exit_code = main_loop(*store, platform, run, threads);
    // A failed dump outranks the exit code of the loop.
    return observer.failed() ? run_failed : exit_code;
}
