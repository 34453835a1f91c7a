// The parent's side of the peer run: one child per thread count, started with the peer's
// environment and asked one request at a time on its standard input.
//
// The child prints "renderer TEXT" when it starts. To "model M" (a number of options.models)
// it answers "checked M EXACT SAMPLED" per checked frame that passed and then "ready M", or
// "check M TEXT" when the projection check failed, before it exits with 1. To "round MODE" it
// answers "round MS", the milliseconds per frame of one round of the loaded model in the mode.
#include "app/bench/peer_run.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/bench/bench_options.h"
#include "pipeline/usable_cpus.h"

extern char** environ;

namespace {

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

// A write to a child that has ended must fail with EPIPE rather than end this program: the
// signal it raises is blocked for the write and taken back if it came.
bool write_all(int fd, const std::string& text) {
    sigset_t pipe_signal;
    sigset_t previous;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = write(fd, text.data() + written, text.size() - written);
        if (count > 0) {
            written += static_cast<std::size_t>(count);
        } else if (errno != EINTR) {
            break;
        }
    }
    if (written < text.size()) {
        const timespec no_wait{0, 0};
        sigtimedwait(&pipe_signal, nullptr, &no_wait);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return written == text.size();
}

// The peer program running, its standard input and output on pipes, standard error shared.
class PeerChild {
public:
    PeerChild(const std::filesystem::path& program, const std::vector<std::string>& arguments,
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

        int to_child[2];
        int from_child[2];
        if (pipe(to_child) != 0) {
            error_ = std::strerror(errno);
            return;
        }
        if (pipe(from_child) != 0) {
            error_ = std::strerror(errno);
            close(to_child[0]);
            close(to_child[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
        for (const int end : {to_child[0], to_child[1], from_child[0], from_child[1]}) {
            posix_spawn_file_actions_addclose(&actions, end);
        }
        const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(to_child[0]);
        close(from_child[1]);
        if (spawned != 0) {
            close(to_child[1]);
            close(from_child[0]);
            error_ = std::strerror(spawned);
            pid_ = -1;
            return;
        }
        input_ = to_child[1];
        output_ = from_child[0];
    }

    // Closes its input, so that it ends, and waits for it.
    ~PeerChild() { exit_code(); }
    PeerChild(const PeerChild&) = delete;
    PeerChild& operator=(const PeerChild&) = delete;

    bool started() const { return pid_ > 0; }
    const std::string& start_error() const { return error_; }

    bool send(const std::string& line) { return input_ >= 0 && write_all(input_, line + "\n"); }

    // The next line it prints, without its line break; none at the end of its output.
    std::optional<std::string> read_line() {
        while (true) {
            const auto end = buffer_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            if (output_ < 0) return std::nullopt;
            char chunk[4096];
            const ssize_t count = read(output_, chunk, sizeof chunk);
            if (count > 0) {
                buffer_.append(chunk, static_cast<std::size_t>(count));
            } else if (count == 0 || errno != EINTR) {
                close(output_);
                output_ = -1;
            }
        }
    }

    // Its exit code once it has ended, -1 when a signal ended it.
    int exit_code() {
        if (input_ >= 0) close(input_);
        input_ = -1;
        if (output_ >= 0) close(output_);
        output_ = -1;
        if (pid_ > 0) {
            int status = 0;
            while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            pid_ = -1;
        }
        return code_;
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    int code_ = -1;
    std::string buffer_;
    std::string error_;
};

std::string threads_text(unsigned count) { return std::to_string(count) + (count == 1 ? " thread" : " threads"); }

// The bench's own arguments: the child reads its models and frames from them.
std::vector<std::string> child_arguments(const BenchOptions& options) {
    std::vector<std::string> arguments = {"--frames", std::to_string(options.frames)};
    arguments.insert(arguments.end(), options.models.begin(), options.models.end());
    return arguments;
}

class ChildSession final : public PeerSession {
public:
    explicit ChildSession(const BenchOptions& options) : thread_counts_{1u, usable_cpu_count()} {
        for (int which = 0; which < counts; ++which) {
            children_[which] = std::make_unique<PeerChild>(
                *peer_program(), child_arguments(options),
                std::vector<std::pair<std::string, std::string>>{
                    {"GLIBC_TUNABLES", peer_glibc_tunables}, {"LP_NUM_THREADS", std::to_string(thread_counts_[which])}});
            if (!children_[which]->started()) {
                fail("cannot start the peer's run: " + children_[which]->start_error());
                return;
            }
        }
        for (int which = 0; which < counts && outcome_ == Outcome::running; ++which) {
            const auto line = answer(which, "renderer ");
            if (line) renderer_ = *line;
        }
    }

    Outcome outcome() const override { return outcome_; }
    const std::string& message() const override { return message_; }
    unsigned thread_count(int which) const override { return thread_counts_[which]; }

    bool load_model(std::size_t model) override {
        const std::string number = std::to_string(model);
        for (int which = 0; which < counts && outcome_ == Outcome::running; ++which) {
            if (!children_[which]->send("model " + number)) {
                ended(which);
                break;
            }
            while (true) {
                const auto line = children_[which]->read_line();
                if (!line) {
                    ended(which);
                    break;
                }
                std::istringstream fields(*line);
                std::string kind;
                std::size_t answered = 0;
                fields >> kind >> answered;
                if (kind == "ready") break;
                if (kind == "checked") {
                    std::uint64_t exact = 0;
                    std::uint64_t outside = 0;
                    std::uint64_t sampled = 0;
                    if (fields >> exact >> outside >> sampled && which == 0) {
                        exact_ += exact;
                        outside_ += outside;
                        sampled_ += sampled;
                    }
                } else if (kind == "check") {
                    std::string failure;
                    std::getline(fields >> std::ws, failure);
                    outcome_ = Outcome::check_failed;
                    message_ = "the peer does not draw our frame, so no ratios are printed: its projected vertices "
                               "miss our pixels (" + failure + ")";
                    break;
                }
            }
        }
        return outcome_ == Outcome::running;
    }

    std::optional<double> time_round(RenderMode mode, int which) override {
        if (outcome_ != Outcome::running) return std::nullopt;
        if (!children_[which]->send("round " + std::to_string(static_cast<int>(mode)))) {
            ended(which);
            return std::nullopt;
        }
        const auto line = answer(which, "round ");
        if (!line) return std::nullopt;
        std::istringstream fields(*line);
        double milliseconds = 0;
        if (!(fields >> milliseconds)) {
            fail("the peer's run with " + threads_text(thread_counts_[which]) + " answered \"" + *line + "\"");
            return std::nullopt;
        }
        return milliseconds;
    }

    std::string note() const override {
        return renderer_ + "; its projection puts " + std::to_string(exact_) + " of " + std::to_string(sampled_) +
               " sampled vertices on our very pixels and depths and leaves " + std::to_string(outside_) +
               " out as we do, outside both views; 1 and " + threads_text(thread_counts_[1]) +
               " (LP_NUM_THREADS); clear, draw and finish per frame; its rounds taken in turn with ours; run "
               "with GLIBC_TUNABLES=" + peer_glibc_tunables + " so that Mesa keeps its per-frame memory in the heap";
    }

private:
    // The rest of the child's next line, which must begin with the prefix.
    std::optional<std::string> answer(int which, const std::string& prefix) {
        const auto line = children_[which]->read_line();
        if (!line) {
            ended(which);
            return std::nullopt;
        }
        if (!line->starts_with(prefix)) {
            fail("the peer's run with " + threads_text(thread_counts_[which]) + " answered \"" + *line + "\"");
            return std::nullopt;
        }
        return line->substr(prefix.size());
    }

    void ended(int which) {
        fail("the peer's run with " + threads_text(thread_counts_[which]) + " ended with exit code " +
             std::to_string(children_[which]->exit_code()));
    }

    void fail(const std::string& message) {
        if (outcome_ != Outcome::running) return;
        outcome_ = Outcome::failed;
        message_ = message;
    }

    std::array<unsigned, counts> thread_counts_;
    std::array<std::unique_ptr<PeerChild>, counts> children_;
    Outcome outcome_ = Outcome::running;
    std::string message_;
    std::string renderer_;
    std::uint64_t exact_ = 0;  // sampled vertices on our very pixels, over every check
    std::uint64_t outside_ = 0;  // sampled vertices outside our view that the peer left out too
    std::uint64_t sampled_ = 0;
};

}  // namespace

std::optional<std::string> peer_unavailable() {
    if (peer_program()) return std::nullopt;
    return std::string("the peer program ") + peer_program_name +
           " is not beside this program nor in its libexec/quoravel folder: install the package quoravel-peer, "
           "or build it with the program (it is built where the Debian package libosmesa6-dev is installed)";
}

std::unique_ptr<PeerSession> start_peer(const BenchOptions& options) { return std::make_unique<ChildSession>(options); }
