// The parent's side of the peer run: one run of the peer program per thread count, started
// with the peer's environment, and its figures read back.
//
// The child prints, one per line: "renderer TEXT" first; "check MODEL TEXT" when the projection
// check of model number MODEL (from 0) failed, before it exits with 1; "checked MODEL EXACT
// SAMPLED" per checked frame that passed; "time MODEL MODE MEDIAN MIN" per model and mode, in
// milliseconds per frame.
#include "app/bench/peer_run.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/bench/bench_options.h"
#include "app/bench/bench_progress.h"

extern char** environ;

namespace {

struct ChildRun {
    bool started = false;
    int exit_code = -1;
    std::string out;
    std::string error;  // when not started
};

constexpr const char* peer_program_name = "quoravel-peer";

// Beside this program in the build tree, in libexec/quoravel beside its bin folder once
// installed.
std::optional<std::filesystem::path> peer_program() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    if (error) return std::nullopt;
    for (const std::filesystem::path& candidate :
         {folder / peer_program_name, folder.parent_path() / "libexec" / "quoravel" / peer_program_name}) {
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

// The peer program, with the variables set in its environment over any of the same name;
// standard error is shared, standard output read back whole.
ChildRun run_peer_program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                          const std::vector<std::pair<std::string, std::string>>& variables) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        for (const auto& [name, value] : variables) replaced = replaced || text.starts_with(name + "=");
        if (!replaced) environment.push_back(text);
    }
    for (const auto& [name, value] : variables) environment.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& text : environment) envp.push_back(text.data());
    envp.push_back(nullptr);
    std::vector<std::string> argument_texts = {peer_program_name};
    argument_texts.insert(argument_texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : argument_texts) argv.push_back(text.data());
    argv.push_back(nullptr);

    ChildRun run;
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        run.error = std::strerror(errno);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    if (spawned != 0) {
        close(pipe_ends[0]);
        run.error = std::strerror(spawned);
        return run;
    }
    run.started = true;
    char buffer[4096];
    while (true) {
        const ssize_t count = read(pipe_ends[0], buffer, sizeof buffer);
        if (count > 0) {
            run.out.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0 || errno != EINTR) {
            break;
        }
    }
    close(pipe_ends[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct ChildFigures {
    std::string renderer;
    std::string failed_check;
    std::uint64_t exact = 0;  // sampled vertices on our very pixels, over every check
    std::uint64_t sampled = 0;
    std::map<std::pair<std::size_t, int>, StageFigures> times;  // by model number and mode
};

ChildFigures parse_child_output(const std::string& out) {
    ChildFigures figures;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "renderer") {
            std::getline(fields >> std::ws, figures.renderer);
        } else if (kind == "check") {
            std::size_t model = 0;
            fields >> model;
            std::getline(fields >> std::ws, figures.failed_check);
        } else if (kind == "checked") {
            std::size_t model = 0;
            std::uint64_t exact = 0;
            std::uint64_t sampled = 0;
            if (fields >> model >> exact >> sampled) {
                figures.exact += exact;
                figures.sampled += sampled;
            }
        } else if (kind == "time") {
            std::size_t model = 0;
            int mode = 0;
            StageFigures stage;
            if (fields >> model >> mode >> stage.median_ms >> stage.min_ms >> stage.max_ms) {
                figures.times[{model, mode}] = stage;
            }
        }
    }
    return figures;
}

std::string threads_text(unsigned count) { return std::to_string(count) + (count == 1 ? " thread" : " threads"); }

std::vector<std::string> child_arguments(const BenchOptions& options) {
    std::string modes;
    for (const RenderMode mode : options.modes) {
        if (!modes.empty()) modes += ",";
        modes += std::to_string(static_cast<int>(mode));
    }
    std::vector<std::string> arguments = {"--frames", std::to_string(options.frames), "--modes", modes};
    arguments.insert(arguments.end(), options.models.begin(), options.models.end());
    return arguments;
}

}  // namespace

std::optional<std::string> peer_unavailable() {
    if (peer_program()) return std::nullopt;
    return std::string("the peer program ") + peer_program_name +
           " is not beside this program nor in its libexec/quoravel folder: install the package quoravel-peer, "
           "or build it with the program (it is built where the Debian package libosmesa6-dev is installed)";
}

PeerRun run_peer(const BenchOptions& options, BenchProgress& progress) {
    PeerRun result;
    result.all_threads = std::max(1u, std::thread::hardware_concurrency());
    const unsigned thread_counts[] = {1, result.all_threads};
    result.figures.resize(options.models.size() * options.modes.size());
    std::string renderer;
    std::string checked;
    for (int which = 0; which < 2; ++which) {
        const unsigned count = thread_counts[which];
        progress.finish();
        const ChildRun run = run_peer_program(*peer_program(), child_arguments(options), {{"GLIBC_TUNABLES", peer_glibc_tunables},
                                                                         {"LP_NUM_THREADS", std::to_string(count)}});
        if (!run.started) {
            result.message = "cannot start the peer's run: " + run.error;
            return result;
        }
        const ChildFigures figures = parse_child_output(run.out);
        if (!figures.failed_check.empty()) {
            result.outcome = PeerRun::Outcome::check_failed;
            result.message = "the peer does not draw our frame, so no ratios are printed: its projected vertices "
                             "miss our pixels (" + figures.failed_check + ")";
            return result;
        }
        if (run.exit_code != 0) {
            result.message = "the peer's run with " + threads_text(count) + " ended with exit code " +
                             std::to_string(run.exit_code);
            return result;
        }
        for (std::size_t i = 0; i < result.figures.size(); ++i) {
            const std::size_t model = i / options.modes.size();
            const RenderMode mode = options.modes[i % options.modes.size()];
            const auto found = figures.times.find({model, static_cast<int>(mode)});
            if (found == figures.times.end()) {
                result.message = "the peer's run with " + threads_text(count) + " left out figures";
                return result;
            }
            (which == 0 ? result.figures[i].one_thread : result.figures[i].all_threads) = found->second;
        }
        renderer = figures.renderer;
        checked = std::to_string(figures.exact) + " of " + std::to_string(figures.sampled);
    }
    result.outcome = PeerRun::Outcome::timed;
    result.note = renderer + "; its projection puts " + checked +
                  " sampled vertices on our very pixels and depths; 1 and " + threads_text(result.all_threads) +
                  " (LP_NUM_THREADS); clear, draw and finish per frame; run with GLIBC_TUNABLES=" +
                  peer_glibc_tunables + " so that Mesa keeps its per-frame memory in the heap";
    return result;
}
