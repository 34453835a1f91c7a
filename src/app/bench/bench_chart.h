// The figures as a bar chart: one panel per model, one horizontal bar per mode, named on the
// axis by number and name, stacked by stage (clear, vertex work, faces, presentation) from the
// medians, with the peer's one-thread time marked, over ticks at round values. Written as SVG,
// or drawn into a PNG with the program's own 8 x 16 font.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/bench/bench_figures.h"

// The distance of the ticks: 1, 2 or 5 times a power of ten, the smallest such that at most
// most_ticks steps reach highest (highest > 0).
double tick_step(double highest, int most_ticks);

void write_bench_chart(std::ostream& out, const BenchSummary& summary, const std::vector<BenchRow>& rows);

// Empty once written, else what failed, naming the file.
std::string write_bench_chart_png(const std::filesystem::path& path, const BenchSummary& summary,
                                  const std::vector<BenchRow>& rows);

// The chart goes to a PNG when its file name ends in ".png", in any case.
bool chart_wants_png(const std::filesystem::path& path);
