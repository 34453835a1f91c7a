#include "app/bench/bench_command.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "app/bench/bench_chart.h"
#include "app/bench/bench_columns.h"
#include "app/bench/bench_files.h"
#include "app/bench/bench_options.h"
#include "app/bench/bench_progress.h"
#include "app/bench/bench_scene.h"
#include "app/bench/bench_table.h"
#include "app/bench/frame_timing.h"
#include "app/bench/peer_run.h"
#include "pipeline/frame_threads.h"
#include "platform/headless/headless_platform.h"
#include "scene/scene_store.h"

namespace {

constexpr int run_failed = 1;
constexpr int usage_error = 2;

// Every model in every mode, in the order of the command line; false when a model cannot be read.
// A model's rounds go round its modes, so that each mode's rounds are spread over the model's
// whole time: a stretch in which the rest of the machine is busy then slows one round of every
// mode rather than every round of one, and the minima of two modes compare.
bool time_models(const BenchOptions& options, FrameThreads& threads, std::vector<BenchRow>& rows,
                 BenchProgress& progress) {
    for (std::size_t m = 0; m < options.models.size(); ++m) {
        const std::string& model = options.models[m];
        progress.show("preparing " + model_label(model));
        const auto store = prepare_bench_scene(model);
        if (!store) return false;
        HeadlessPlatform platform;
        std::vector<std::vector<RoundFigures>> rounds(options.modes.size());
        for (int round = 1; round <= bench_rounds; ++round) {
            for (std::size_t i = 0; i < options.modes.size(); ++i) {
                store->render_mode = options.modes[i];
                progress.show(bench_step_text(model, m + 1, options.models.size(), options.modes[i], round),
                              round > 1);
                rounds[i].push_back(time_our_round(*store, threads, platform, options.frames));
            }
        }
        for (std::size_t i = 0; i < options.modes.size(); ++i) {
            rows.push_back({model, store->face_count, options.modes[i], summarise_our_rounds(rounds[i]), std::nullopt});
        }
    }
    return true;
}

using Writer = void (*)(std::ostream&, const BenchSummary&, const std::vector<BenchRow>&);

// False after a message on standard error.
bool write_file(const std::optional<std::filesystem::path>& path, Writer writer, const BenchSummary& summary,
                const std::vector<BenchRow>& rows) {
    if (!path) return true;
    std::ofstream out(*path, std::ios::binary | std::ios::trunc);
    if (out) writer(out, summary, rows);
    out.close();
    if (!out) {
        std::cerr << "quoravel bench: cannot write " << path->string() << ": " << std::strerror(errno) << "\n";
        return false;
    }
    return true;
}

}  // namespace

int run_bench_command(int argc, const char* const* argv) {
    auto parsed = parse_bench_options(argc, argv);
    if (const int* exit_code = std::get_if<int>(&parsed)) return *exit_code;
    const BenchOptions& options = std::get<BenchOptions>(parsed);
    if (options.peer) {
        if (const auto missing = peer_unavailable()) {
            std::cerr << "quoravel bench: --peer: " << *missing << "\n";
            return usage_error;
        }
    }

    BenchProgress progress;
    // The peer first: its check of our projection comes before anything is timed.
    std::optional<PeerRun> peer;
    if (options.peer) {
        peer = run_peer(options, progress);
        if (peer->outcome != PeerRun::Outcome::timed) {
            // Our figures still stand; only the comparison is withheld.
            progress.finish();
            std::cerr << "quoravel bench: --peer: " << peer->message << "\n";
        }
    }
    const bool peer_timed = peer && peer->outcome == PeerRun::Outcome::timed;

    FrameThreads threads(options.threads);
    std::vector<BenchRow> rows;
    if (!time_models(options, threads, rows, progress)) return run_failed;
    BenchSummary summary{options.frames, threads.count(), std::nullopt, 0};
    if (peer_timed) {
        summary.peer_note = peer->note;
        summary.peer_all_threads = peer->all_threads;
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i].peer = peer->figures[i];
    }
    progress.finish();

    write_bench_table(std::cout, summary, rows);
    std::cout.flush();
    const bool written = write_file(options.csv_file, write_bench_csv, summary, rows) &&
                         write_file(options.json_file, write_bench_json, summary, rows) &&
                         write_file(options.chart_file, write_bench_chart, summary, rows);
    return (peer && !peer_timed) || !written ? run_failed : 0;
}
