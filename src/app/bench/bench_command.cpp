#include "app/bench/bench_command.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "app/output_paths.h"
#include "app/start_up.h"
#include "app/bench/bench_chart.h"
#include "app/bench/bench_columns.h"
#include "app/bench/bench_files.h"
#include "app/bench/bench_options.h"
#include "app/bench/bench_progress.h"
#include "app/bench/bench_scene.h"
#include "app/bench/bench_table.h"
#include "app/bench/frame_timing.h"
#include "app/bench/peer_run.h"
#include "app/thread_shortfall.h"
#include "pipeline/frame_threads.h"
#include "platform/files/read_whole_file.h"
#include "platform/headless/headless_platform.h"
#include "scene/scene_store.h"

namespace {

constexpr int run_failed = 1;
constexpr int usage_error = 2;

std::string peer_step(const std::string& step, unsigned threads) {
    return step + ", peer " + std::to_string(threads) + (threads == 1 ? " thread" : " threads");
}

// The rounds of one model in one mode: ours, then the peer's with one thread and with all, in
// turn, for as long as the peer answers.
BenchRow time_mode(const BenchOptions& options, SceneStore& store, FrameThreads& threads, Platform& platform,
                   PeerSession* peer, BenchProgress& progress, const std::string& step_model, std::size_t m) {
    BenchRow row{options.models[m], store.face_count, store.render_mode, {}, std::nullopt};
    std::vector<OurRound> ours;
    std::vector<double> our_drawing;
    std::array<std::vector<double>, PeerSession::counts> peer_rounds;
    for (int round = 1; round <= bench_rounds; ++round) {
        const std::string step = bench_step_text(step_model, m + 1, options.models.size(), row.mode, round);
        progress.show(step, round > 1);
        ours.push_back(time_our_round(store, threads, platform, options.frames));
        our_drawing.push_back(drawing_ms(ours.back()));
        progress.round_done();
        for (int which = 0; peer && which < PeerSession::counts; ++which) {
            progress.show(peer_step(step, peer->thread_count(which)), true);
            if (const auto milliseconds = peer->time_round(row.mode, which)) peer_rounds[which].push_back(*milliseconds);
            progress.round_done();
        }
    }
    row.ours = summarise_our_rounds(ours);
    if (peer && peer->outcome() == PeerSession::Outcome::running) {
        const auto one = ratio_spread(our_drawing, peer_rounds[0]);
        const auto all = ratio_spread(our_drawing, peer_rounds[1]);
        row.peer = PeerFigures{summarise_rounds(peer_rounds[0]), summarise_rounds(peer_rounds[1]),
                               one.value_or(RatioSpread{}), all.value_or(RatioSpread{})};
    }
    return row;
}

// Every model in every mode, in the order of the command line; false when a model cannot be
// read. With the peer, its rows' peer figures while it answers; once it fails, none.
bool time_models(const BenchOptions& options, FrameThreads& threads, PeerSession* peer, std::vector<BenchRow>& rows,
                 BenchProgress& progress) {
    const std::size_t sides = peer ? 1 + PeerSession::counts : 1;
    progress.expect_rounds(options.models.size() * options.modes.size() * bench_rounds * sides);
    for (std::size_t m = 0; m < options.models.size(); ++m) {
        const std::string& model = options.models[m];
        progress.show("preparing " + model_label(model));
        const auto store = prepare_bench_scene(model);
        if (!store) return false;
        if (peer && peer->outcome() == PeerSession::Outcome::running) {
            progress.show("preparing " + model_label(model) + " for the peer");
            peer->load_model(m);
        }
        const bool peer_answers = peer && peer->outcome() == PeerSession::Outcome::running;
        HeadlessPlatform platform;
        for (const RenderMode mode : options.modes) {
            store->render_mode = mode;
            rows.push_back(time_mode(options, *store, threads, platform, peer_answers ? peer : nullptr, progress,
                                     model, m));
        }
    }
    return true;
}

// Before anything is timed, the peer's run included: every output can be written without
// replacing a model or another output (a usage error), and every model can be read (a failure).
int refusal_before_timing(const BenchOptions& options) {
    std::vector<NamedPath> models;
    for (const std::string& model : options.models) models.push_back({"the model", model});
    std::vector<NamedPath> outputs;
    for (const auto& [role, path] : {std::pair{"--csv", &options.csv_file}, std::pair{"--json", &options.json_file},
                                     std::pair{"--chart", &options.chart_file}}) {
        if (*path) outputs.push_back({role, **path});
    }
    if (const auto problem = output_path_problem(models, outputs)) {
        std::cerr << "quoravel bench: " << *problem << "\n";
        return usage_error;
    }
    for (const std::string& model : options.models) {
        if (!read_whole_file(model)) {
            std::cerr << "quoravel bench: " << model << ": " << read_error_text << "\n";
            return run_failed;
        }
    }
    return 0;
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

// An SVG document, or a PNG image when the name ends in ".png".
bool write_chart(const std::optional<std::filesystem::path>& path, const BenchSummary& summary,
                 const std::vector<BenchRow>& rows) {
    if (!path || !chart_wants_png(*path)) return write_file(path, write_bench_chart, summary, rows);
    const std::string error = write_bench_chart_png(*path, summary, rows);
    if (!error.empty()) std::cerr << "quoravel bench: " << error << "\n";
    return error.empty();
}

}  // namespace

int run_bench_command(int argc, const char* const* argv) {
    auto parsed = parse_bench_options(argc, argv);
    if (const int* exit_code = std::get_if<int>(&parsed)) return *exit_code;
    const BenchOptions& options = std::get<BenchOptions>(parsed);
    if (const int refused = refusal_before_timing(options)) return refused;
    if (options.peer) {
        if (const auto missing = peer_unavailable()) {
            std::cerr << "quoravel bench: --peer: " << *missing << "\n";
            return usage_error;
        }
    }

    BenchProgress progress;
    const std::unique_ptr<PeerSession> peer = options.peer ? start_peer(options) : nullptr;
    FrameThreads threads(options.threads);
    tell_thread_shortfall(threads);
    std::vector<BenchRow> rows;
    if (!time_models(options, threads, peer.get(), rows, progress)) return run_failed;
    progress.finish();
    BenchSummary summary{options.frames, threads.count(), bench_context(), std::nullopt, 0};
    const bool peer_timed = peer && peer->outcome() == PeerSession::Outcome::running;
    if (peer_timed) {
        summary.peer_note = peer->note();
        summary.peer_all_threads = peer->thread_count(1);
    } else if (peer) {
        // Our figures still stand; only the comparison is withheld.
        for (BenchRow& row : rows) row.peer.reset();
        std::cerr << "quoravel bench: --peer: " << peer->message() << "\n";
    }

    write_bench_table(std::cout, summary, rows);
    std::cout.flush();
    const bool written = write_file(options.csv_file, write_bench_csv, summary, rows) &&
                         write_file(options.json_file, write_bench_json, summary, rows) &&
                         write_chart(options.chart_file, summary, rows);
    return (peer && !peer_timed) || !written ? run_failed : 0;
}
