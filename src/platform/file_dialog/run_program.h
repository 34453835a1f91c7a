// Runs a program from PATH with an argument vector (no shell, so no quoting of file names or
// filter texts can go wrong) and collects what it writes to standard output and to standard
// error.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
    bool started;      // false: the program could not be found or started
    int exit_status;   // its exit code, or -1 when a signal ended it
    std::string output;
    std::string errors;  // its standard error
    std::string error;   // when not started: why
};

// arguments[0] is the program name, looked up on PATH. Waits for the program to end.
ProgramRun run_program(const std::vector<std::string>& arguments);
