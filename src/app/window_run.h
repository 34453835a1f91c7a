// The program in its window.
#pragma once

struct RunOptions;

// The quit message's exit code, 0 also when the dialog is cancelled or the model cannot be
// read (the user has seen the message box); non-zero when no dialog can be shown.
int run_window(const RunOptions& options);
