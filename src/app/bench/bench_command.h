// `quoravel bench`: every model in every chosen render mode timed stage by stage over one
// turn, optionally beside Mesa's llvmpipe, as a table and as CSV, JSON and an SVG chart.
#pragma once

// argv[0] is "bench". The program's exit code: 0 success, 1 failure, 2 a command line it
// cannot use.
int run_bench_command(int argc, const char* const* argv);
