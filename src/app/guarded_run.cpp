/*
 * Runs the program's body and settles its exit code: exceptions are caught first, then both output
 * streams are flushed and checked, and lost output turns 0 into 1 but leaves other codes alone.
 */
#include "app/guarded_run.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>

namespace {

constexpr int run_failed = 1;

// Flushes both streams; true when everything written to the stream arrived.
bool stream_intact(std::ostream& stream, std::FILE* file) {
    // The C++ stream goes first, since it may hand its bytes to the C file that fflush then
    // empties.
    stream.flush();
    const bool flushed = std::fflush(file) == 0;
    return flushed && stream.good() && std::ferror(file) == 0;
}

}  // namespace

int guarded_run(const std::function<int()>& body) {
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    int exit_code = run_failed;
    try {
        exit_code = body();
    } catch (const std::exception& error) {
        std::cerr << "quoravel: " << error.what() << "\n";
    } catch (...) {
        std::cerr << "quoravel: the run failed with an unknown error\n";
    }
    const bool out_intact = stream_intact(std::cout, stdout);
    if (!out_intact) std::cerr << "quoravel: standard output could not be written\n";
    const bool err_intact = stream_intact(std::cerr, stderr);
    if ((!out_intact || !err_intact) && exit_code == 0) exit_code = run_failed;
    return exit_code;
}
