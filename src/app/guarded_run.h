// The program's last word on how it ends: whatever the run throws, and output that never
// arrived, become an exit code instead of an abort or a success.
#pragma once

#include <functional>

// Runs body and returns its exit code, except that an exception reaching here becomes a
// message on standard error and 1, and a success whose standard output or error could not be
// written (a full device, a closed pipe) becomes 1. A closed pipe ends writes with an error
// rather than the signal, so the program always gets here; lost output is told at most once,
// on standard error when that still works, so that a failing stream never loops.
int guarded_run(const std::function<int()>& body);
