// The program on a web page: the browser's animation frames run the main loop one iteration
// each, the page's file picker or drop opens a model (web_open_model), and the files F8 and F9
// write are offered as downloads. The page starts it with the sample model built in.
#include "app/window_run.h"

#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/start_up.h"
#include "pipeline/frame_threads.h"
#include "platform/web/web_platform.h"
#include "scene/scene_store.h"

namespace {

constexpr const char* sample_model = "/sample/torus_knot.3ds";

// The iteration count after which the page stops, when its address asks for one
// (index.html?frames=N): a test reads the canvas then. 0 for none.
EM_JS(double, page_frame_limit, (), { return Module.frameLimit || 0; });
EM_JS(void, tell_page_stopped, (double iterations), {
    Module.stoppedAfter = iterations;
    if (Module.onStopped) Module.onStopped(iterations);
});

// After F8 and F9 the files they wrote go to the user as downloads.
class DownloadingObserver final : public LoopObserver {
public:
    explicit DownloadingObserver(WebPlatform& platform) : platform_(platform) {}

    void message_handled(const Message& message, const SceneStore& /*store*/) override {
        if (message.kind != MessageKind::key_down) return;
        if (message.key == vk_f8) {
            for (const char* name : {"object.asc", "object.3ds"}) offer_if_written(name);
        } else if (message.key == vk_f9) {
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
                const std::string name = entry.path().filename().string();
                if (name.starts_with("quoravel-") && name.ends_with(".png")) offer_if_written(name);
            }
        }
    }

private:
    void offer_if_written(const std::string& name) {
        std::error_code error;
        if (std::filesystem::exists(name, error)) platform_.offer_download(name);
    }

    WebPlatform& platform_;
};

// Everything one model's run holds; a newly chosen model starts a new one, as a new start of
// the program would.
struct PageRun {
    std::unique_ptr<SceneStore> store = make_scene_store();
    FrameThreads threads{1};
    std::uint64_t iteration = 0;
    bool running = false;
};

struct Page {
    std::optional<std::uint16_t> seed;
    WebPlatform platform;
    DownloadingObserver observer{platform};
    std::unique_ptr<PageRun> run;
    std::uint64_t frame_limit = 0;
};

// The page's scripts hand it back to web_open_model.
EM_JS(void, tell_page_program, (void* page), { Module.programPage = page; });

void start_model(Page& page, const std::string& path) {
    auto run = std::make_unique<PageRun>();
    run->store->fixed_random_seed = page.seed;
    run->running = start_up(*run->store, page.platform, path, run->threads) == StartUpOutcome::ready;
    page.run = std::move(run);
}

void animation_frame(void* page_pointer) {
    Page* page = static_cast<Page*>(page_pointer);
    PageRun& run = *page->run;
    if (!run.running) return;
    if (page->frame_limit != 0 && run.iteration >= page->frame_limit) {
        run.running = false;
        tell_page_stopped(static_cast<double>(run.iteration));
        return;
    }
    if (loop_iteration(*run.store, page->platform, page->observer, run.threads, run.iteration++)) {
        // ESC: the last frame stays on the canvas.
        run.running = false;
        page->platform.message_box("Quoravel SSE2 has ended. Reload the page, or open a model, to start again.");
    }
}

}  // namespace

// The page's picker and drop target have written the file into the program's file system.
extern "C" EMSCRIPTEN_KEEPALIVE void web_open_model(void* page, const char* path) {
    start_model(*static_cast<Page*>(page), path);
}

int run_window(const RunOptions& options) {
    Page* page = new Page;  // lives as long as the page
    page->seed = options.seed;
    page->frame_limit = static_cast<std::uint64_t>(page_frame_limit());
    tell_page_program(page);
    start_model(*page, options.model_path.value_or(sample_model));
    // 0: at the browser's animation-frame rate; true: main does not return, the page goes on.
    emscripten_set_main_loop_arg(animation_frame, page, 0, true);
    return 0;
}
