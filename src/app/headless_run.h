// The program without a display: the same start-up and main loop, drawing into memory, with
// an iteration limit, frame and window dumps and mesh statistics.
#pragma once

struct RunOptions;

// 0 on success; non-zero when the model cannot be read or a dump cannot be written.
int run_headless(const RunOptions& options);
