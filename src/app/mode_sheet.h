// `quoravel sheet`: every render mode's window picture of one frame, side by side in one PNG,
// for comparing the modes without stepping through them.
#pragma once

#include "platform/platform.h"

struct RunOptions;

// Cells of 900 x 630 pixels, four to a row, mode 0 at the top left, in the order SPACE steps
// through them; gaps and the two unused cells are grey.
inline constexpr int sheet_columns = 4;
inline constexpr int sheet_rows = 4;
inline constexpr int sheet_gap = 8;
inline constexpr int sheet_width = sheet_columns * client_width + (sheet_columns - 1) * sheet_gap;
inline constexpr int sheet_height = sheet_rows * client_height + (sheet_rows - 1) * sheet_gap;
inline constexpr std::uint32_t sheet_background = 0x404040;

// Each cell is what a headless run shows at the sheet frame after SPACE was pressed as often as
// the mode's number before the first frame; all cells share one seed (--seed, or one drawn for
// the sheet). 0 once the sheet is written and its path printed; 1 when the model cannot be read
// or the sheet cannot be written.
int run_sheet(const RunOptions& options);
