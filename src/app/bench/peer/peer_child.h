// The peer program's side of the peer run: the projection check of every model, then the
// timings, printed one per line for the bench that started it.
#pragma once

struct BenchOptions;

// Its exit code: 0 after the timings, 1 after a failed check or a failure of Mesa.
int run_peer_child(const BenchOptions& options);
