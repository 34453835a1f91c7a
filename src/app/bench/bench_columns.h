// The named figures of a row, in the order every output lists them, so that the table, the
// CSV and the JSON cannot disagree on what a column holds.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "app/bench/bench_figures.h"
#include "pipeline/render_modes.h"

// A named median and minimum of our frame's figures.
struct StageColumn {
    const char* name;
    StageFigures FrameFigures::*figures;
};

// The same of the peer's, with the spread of the ratio of ours to it.
struct PeerColumn {
    const char* name;
    StageFigures PeerFigures::*figures;
    RatioSpread PeerFigures::*ratio_spread;
};

inline constexpr std::array<StageColumn, 7> stage_columns = {{
    {"clear", &FrameFigures::clear},
    {"vertex", &FrameFigures::vertex},
    {"faces", &FrameFigures::faces},
    {"present", &FrameFigures::present},
    {"total", &FrameFigures::total},
    {"yardstick", &FrameFigures::yardstick},
    {"compute", &FrameFigures::compute},
}};

inline constexpr std::array<PeerColumn, 2> peer_columns = {{
    {"peer_1", &PeerFigures::one_thread, &PeerFigures::one_thread_ratio},
    {"peer_all", &PeerFigures::all_threads, &PeerFigures::all_threads_ratio},
}};

// The model as the table names it: its file name.
inline std::string model_label(const std::string& model) {
    return std::filesystem::path(model).filename().string();
}

// Ours (clear, vertex work and faces) over the peer's column.
inline std::optional<double> column_ratio(const BenchRow& row, const PeerColumn& column) {
    if (!row.peer) return std::nullopt;
    return peer_ratio(row.ours.drawing, (*row.peer).*column.figures);
}
