// Running a program from a test as a child process: arguments as a vector (no shell), standard
// input empty, standard output and error captured, the exit code returned. The platform's own
// runner serves the file dialog; this one serves tests that run whole programs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ChildProgramRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Waits for the program's end. The working folder also holds the captured output while the
// program runs.
ChildProgramRun run_child_program(const std::filesystem::path& program,
                                  const std::vector<std::string>& arguments,
                                  const std::filesystem::path& working_folder);

// The same, without waiting: the program runs on until finish_child_program.
struct StartedChildProgram {
    int pid = -1;
    std::filesystem::path working_folder;
};
StartedChildProgram start_child_program(const std::filesystem::path& program,
                                        const std::vector<std::string>& arguments,
                                        const std::filesystem::path& working_folder);
// Waits for the program's end, or, when it has not ended after the given seconds, kills it and
// reports exit code -1.
ChildProgramRun finish_child_program(const StartedChildProgram& started, int seconds);
