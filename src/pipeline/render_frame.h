// One frame: clear or fade, depth clear, rotation, and every face handed to its render mode.
#pragma once

struct SceneStore;

void render_frame(SceneStore& store);
