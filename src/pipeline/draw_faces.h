// The face loop: every face in stored order handed to the current render mode.
#pragma once

class FrameThreads;
struct SceneStore;

// The parts take the bands of rows in turn: a band gets every face that reaches it in stored
// order and writes only its own rows, so every pixel sees the same writes in the same order as
// with one part.
void draw_faces(SceneStore& store, FrameThreads& threads);
