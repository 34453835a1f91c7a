// The face loop: every face in stored order handed to the current render mode.
#pragma once

struct SceneStore;

void draw_faces(SceneStore& store);
