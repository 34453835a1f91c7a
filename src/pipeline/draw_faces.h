// The face loop: every face in stored order handed to the current render mode.
#pragma once

#include "pipeline/frame_threads.h"

struct SceneStore;

// The flat modes' colour of each face of range into face_colours, from the rotated normals of
// its corners. draw_faces forms them itself before it draws the faces.
void colour_faces(SceneStore& store, IndexRange faces);

// The parts take the bands of rows in turn: a band gets every face that reaches it in stored
// order and writes only its own rows, so every pixel sees the same writes in the same order as
// with one part.
void draw_faces(SceneStore& store, FrameThreads& threads);
