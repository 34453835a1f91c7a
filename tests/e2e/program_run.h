// Running the real quoravel binary from a test: arguments as a vector (no shell), standard
// output and error captured, the exit code returned.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ProgramRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

ProgramRun run_program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       const std::filesystem::path& working_folder);

// The same, without waiting: the program runs on until finish_program.
struct StartedProgram {
    int pid = -1;
    std::filesystem::path working_folder;
};
StartedProgram start_program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                             const std::filesystem::path& working_folder);
// Waits for the program's end, or, when it has not ended after the given seconds, kills it and
// reports exit code -1.
ProgramRun finish_program(const StartedProgram& started, int seconds);

// A new empty folder under the system's temporary folder, removed by the destructor.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string read_file(const std::filesystem::path& path);
