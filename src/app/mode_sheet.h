// `quoravel sheet`: every render mode's window picture of one frame, side by side in one PNG,
// for comparing the modes without stepping through them.
#pragma once

#include <string>

#include "platform/platform.h"
#include "scene/settings.h"

struct RunOptions;

// Cells of 900 x 630 pixels, four to a row, mode 0 at the top left and mode 13 last, each under
// a caption row with the mode's number and name ("8  Bump and Texture Mapping Pararell") in
// white at (caption_x, caption_y) of the row; gaps and the two unused cells are grey.
inline constexpr int sheet_columns = 4;
inline constexpr int sheet_rows = 4;
inline constexpr int sheet_gap = 8;
inline constexpr int sheet_caption_height = 24;
inline constexpr int sheet_caption_x = 4;
inline constexpr int sheet_caption_y = 4;
inline constexpr int sheet_cell_height = sheet_caption_height + client_height;
inline constexpr int sheet_width = sheet_columns * client_width + (sheet_columns - 1) * sheet_gap;
inline constexpr int sheet_height = sheet_rows * sheet_cell_height + (sheet_rows - 1) * sheet_gap;
inline constexpr std::uint32_t sheet_background = 0x404040;
inline constexpr std::uint32_t sheet_caption_ink = 0xFFFFFF;

// The top left corner of a cell's caption row; its picture starts sheet_caption_height below.
struct SheetCorner {
    int x;
    int y;
};
constexpr SheetCorner sheet_cell_corner(int cell) {
    return {(cell % sheet_columns) * (client_width + sheet_gap), (cell / sheet_columns) * (sheet_cell_height + sheet_gap)};
}

// "8  Bump and Texture Mapping Pararell": the caption of the mode's cell.
std::string sheet_caption(RenderMode mode);

// Each cell is what a headless run started with --mode of the cell's number shows at the sheet
// frame; all cells share one seed (--seed, or one drawn for the sheet). 0 once the sheet is
// written and its path printed; 1 when the model cannot be read or the sheet cannot be written.
int run_sheet(const RunOptions& options);
