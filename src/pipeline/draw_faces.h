// The face loop: every face in stored order handed to the current render mode.
#pragma once

class FrameThreads;
struct SceneStore;

// Each part draws its band of rows: it walks every face in stored order and writes only its
// own rows, so every pixel sees the same writes in the same order as with one part.
void draw_faces(SceneStore& store, FrameThreads& threads);
