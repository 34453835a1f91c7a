// The figures as CSV (one line per model and mode) and as JSON, for scripts and spreadsheets.
#pragma once

#include <ostream>
#include <vector>

#include "app/bench/bench_figures.h"

void write_bench_csv(std::ostream& out, const BenchSummary& summary, const std::vector<BenchRow>& rows);
void write_bench_json(std::ostream& out, const BenchSummary& summary, const std::vector<BenchRow>& rows);
