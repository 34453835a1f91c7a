// The program in its window.
#pragma once

struct RunOptions;

// The quit message's exit code, 0 also when the dialog is cancelled; 1 when no window or no
// dialog can be shown or the model cannot be read.
int run_window(const RunOptions& options);
