// A yardstick of the machine beside our rounds: a fixed depth-tested pass over the store's own
// colour and depth buffers, the memory the faces write. The program's code does not change
// its time; the machine does (its caches, memory, clock and neighbours), so a round whose faces
// and yardstick are both slow was slowed by the machine, and one whose faces alone are slow by
// the program.
#pragma once

struct SceneStore;

// Milliseconds per pass of passes over the 540,000 view pixels in groups of four, every
// candidate nearer than the cell, each writing its colour and depth through the lane mask as
// the span loops do. Leaves both buffers changed: every frame clears them first.
double time_yardstick(SceneStore& store, int passes);
