// The named figures of a row, in the order every output lists them, so that the table, the
// CSV and the JSON cannot disagree on what a column holds.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "app/bench/bench_figures.h"

// A named median, minimum and maximum of our frame's figures or of the peer's.
template <class Figures>
struct FigureColumn {
    const char* name;
    StageFigures Figures::*figures;
};
using StageColumn = FigureColumn<FrameFigures>;
using PeerColumn = FigureColumn<PeerFigures>;

inline constexpr std::array<StageColumn, 5> stage_columns = {{
    {"clear", &FrameFigures::clear},
    {"vertex", &FrameFigures::vertex},
    {"faces", &FrameFigures::faces},
    {"present", &FrameFigures::present},
    {"total", &FrameFigures::total},
}};

inline constexpr std::array<PeerColumn, 2> peer_columns = {{
    {"peer_1", &PeerFigures::one_thread},
    {"peer_all", &PeerFigures::all_threads},
}};

// The mode's own name without the padding it carries for the window's text strip.
std::string trimmed_mode_name(RenderMode mode);

// The model as the table names it: its file name.
inline std::string model_label(const std::string& model) {
    return std::filesystem::path(model).filename().string();
}

// Ours (clear, vertex work and faces) over the peer's column.
inline std::optional<double> column_ratio(const BenchRow& row, const PeerColumn& column) {
    if (!row.peer) return std::nullopt;
    return peer_ratio(row.ours.drawing, (*row.peer).*column.figures);
}
