// The peer program's side of the peer run: it waits on standard input for the bench that
// started it, which asks it model by model and round by round, so that its rounds alternate
// with the bench's own.
#pragma once

struct BenchOptions;

// Its exit code: 0 at the end of standard input, 1 after a failed check, a failure of Mesa or
// a request it cannot follow.
int run_peer_child(const BenchOptions& options);
