// The figures as an SVG bar chart: one panel per model, one bar per mode stacked by stage
// (clear, vertex work, faces, presentation), medians, with the peer's one-thread time marked.
#pragma once

#include <ostream>
#include <vector>

#include "app/bench/bench_figures.h"

void write_bench_chart(std::ostream& out, const BenchSummary& summary, const std::vector<BenchRow>& rows);
