/*
 * Starts programs with posix_spawnp and collects their results from two hidden files in the
 * working folder. A start returns the pid and the folder, which is all that the later wait needs.
 * Both ways of waiting end in collect, which must run after the child has been reaped, because it
 * decodes the wait status and deletes the captured output.
 */
#include "support/child_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "support/file_contents.h"

extern char** environ;

namespace {

std::filesystem::path out_path(const std::filesystem::path& folder) { return folder / ".stdout"; }
std::filesystem::path err_path(const std::filesystem::path& folder) { return folder / ".stderr"; }

// Turns a wait status and the two capture files into a result, then removes the files so that the
// folder keeps only what the program left there.
ChildProgramRun collect(const StartedChildProgram& started, int status) {
    ChildProgramRun run;
    // A program ended by a signal gets the shell's convention: SIGKILL, number 9, gives 137.
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = file_contents(out_path(started.working_folder));
    run.err = file_contents(err_path(started.working_folder));
    std::filesystem::remove(out_path(started.working_folder));
    std::filesystem::remove(err_path(started.working_folder));
    return run;
}

}  // namespace

StartedChildProgram start_child_program(const std::filesystem::path& program,
                                        const std::vector<std::string>& arguments,
                                        const std::filesystem::path& working_folder) {
    const auto out = out_path(working_folder);
    const auto err = err_path(working_folder);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order added. The capture files are opened before the
    // change of folder, so a relative working folder still resolves from the parent's current
    // folder.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, working_folder.c_str());

    std::string program_name = program.string();
    std::vector<std::string> words = arguments;
    // argv wants writable, null-terminated strings, hence the copies. The pointers lead into
    // program_name and words, which must stay unchanged until the spawn returns.
    std::vector<char*> argv{program_name.data()};
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, program_name.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + program_name);
    return {pid, working_folder};
}

ChildProgramRun finish_child_program(const StartedChildProgram& started, int seconds) {
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // With WNOHANG, waitpid returns 0 as long as the child is still running, so the loop polls
    // every 20 ms until it ends or the deadline passes.
    while (waitpid(started.pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(started.pid, SIGKILL);
            // This wait blocks until the killed child is gone, which reaps it before its output is
            // read.
            waitpid(started.pid, &status, 0);
            ChildProgramRun run = collect(started, status);
            // Replaces the 137 that collect derives from SIGKILL, so a timeout has its own code,
            // while the output so far is kept.
            run.exit_code = -1;
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return collect(started, status);
}

ChildProgramRun run_child_program(const std::filesystem::path& program,
                                  const std::vector<std::string>& arguments,
                                  const std::filesystem::path& working_folder) {
    StartedChildProgram started = start_child_program(program, arguments, working_folder);
    int status = 0;
    waitpid(started.pid, &status, 0);
    return collect(started, status);
}
