// Two yardsticks of the machine beside our rounds, whose time the program's code does not change;
// the machine does (its caches, memory, clock and neighbours), so a round whose faces and
// yardsticks are both slow was slowed by the machine, and one whose faces alone are slow by the
// program.
// - The memory yardstick: a fixed depth-tested pass over the store's own colour and depth
//   buffers, the memory the faces write.
// - The compute yardstick: a fixed chain of multiplies in registers, touching no memory. When
//   both slow down together, the processor ran slower (its clock, or a share of its core);
//   when the memory one alone does, the memory did.
#pragma once

struct SceneStore;

// Milliseconds per pass of passes over the 540,000 view pixels in groups of four, every
// candidate nearer than the cell, each writing its colour and depth through the lane mask as
// the span loops do. Leaves both buffers changed: every frame clears them first.
double time_yardstick(SceneStore& store, int passes);

// Milliseconds per pass of passes of 100,000 steps of a 64-bit multiply, add and shift chain,
// each step waiting for the one before.
double time_compute_yardstick(int passes);
