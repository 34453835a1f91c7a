// Program runs through posix_spawnp with standard output on a pipe and standard error in a file in
// memory, which the program can fill without anyone reading it while it runs.
#include "platform/file_dialog/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Starts the program with both output streams redirected, reads its standard output to the end,
// then collects its exit status and finally its standard error. The order matters: the parent's
// write end of the pipe is closed before reading, and reading comes before waiting.
extern char** environ;

namespace {

// Reads until end of file, retrying when a signal interrupts; any other error ends the text with
// what has arrived so far.
std::string read_all(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            return text;
        }
    }
}

// Gives -1 both for a program ended by a signal and for a failed wait.
int wait_for(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ProgramRun run_program(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return {false, -1, "", "", "no program named"};
    }
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
        return {false, -1, "", "", std::string("cannot make a pipe: ") + std::strerror(errno)};
    }
    const int errors_fd = memfd_create("standard error", MFD_CLOEXEC);
    if (errors_fd < 0) {
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        return {false, -1, "", "", std::string("cannot make a file in memory: ") + std::strerror(errno)};
    }
    // The pointers borrow the text of arguments, which must stay unchanged until the spawn
    // returns.
    std::vector<char*> argv;
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 clears close-on-exec on the child's standard output and error only.
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors_fd, STDERR_FILENO);
    pid_t pid = 0;
    // The error comes back as the return value, not through errno.
    const int spawn_error =
        posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this copy of the write end stayed open, read_all would never see the end of the pipe.
    close(pipe_fds[1]);
    if (spawn_error != 0) {
        close(pipe_fds[0]);
        close(errors_fd);
        return {false, -1, "", "", arguments[0] + ": " + std::strerror(spawn_error)};
    }
    // Waiting first could hang: a program that fills the pipe blocks until someone reads it.
    std::string output = read_all(pipe_fds[0]);
    close(pipe_fds[0]);
    const int exit_status = wait_for(pid);
    // The program's descriptor shares its file offset with this one, so the offset stands after
    // the last byte written.
    lseek(errors_fd, 0, SEEK_SET);
    std::string errors = read_all(errors_fd);
    close(errors_fd);
    return {true, exit_status, std::move(output), std::move(errors), ""};
}
