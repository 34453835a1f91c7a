// The figures as a table on standard output: one row per model and mode, medians and minima.
#pragma once

#include <ostream>
#include <vector>

#include "app/bench/bench_figures.h"

void write_bench_table(std::ostream& out, const BenchSummary& summary, const std::vector<BenchRow>& rows);
