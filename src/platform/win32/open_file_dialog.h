// The system's open-file dialog for the model.
#pragma once

#include <windows.h>

#include "platform/platform.h"

// The filter pairs, each name then pattern; the array's own closing zero ends the list. The
// first pair is the initial filter. The Windows build reads .3ds and .asc files only, so those
// are "All meshes" (the dialog matches without regard to case).
inline constexpr char model_file_filter_list[] =
    "3ds objects (*.3ds)\0*.3ds\0asc objects (*.asc)\0*.asc\0All files (*.*)\0*.*\0"
    "All meshes\0*.3ds;*.asc\0";

// GetOpenFileNameA, explorer-style, with a path and a file that must exist. It leaves the
// current folder at the chosen file's folder, so that exports land beside the model. Closing it
// without a file is cancelled; a dialog that cannot be shown is unavailable. Afterwards the
// window is repainted, background and all, where the dialog covered it.
DialogResult show_open_file_dialog(HWND window);
