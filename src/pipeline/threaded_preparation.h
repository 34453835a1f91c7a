// The derived data that start-up and new lights build, shared out over the band threads the
// frames use: the light maps' rows in blocks, the mesh and the height map each whole.
#pragma once

#include "model/read_report.h"

class FrameThreads;
struct SceneStore;

// Start-up: the mesh read from the model file's bytes and prepared, the height map, and both
// light maps of the stored lights, whose directions are normalised first. The report is the
// model reader's.
ReadReport prepare_scene(SceneStore& store, FrameThreads& threads);

// After the lights are set: their directions normalised, then both light maps.
void relight(SceneStore& store, FrameThreads& threads);
