// A small mesh placed straight into the store, without normalisation and with its vertex
// normals and texture coordinates set by hand (each corner shows the texel under its frame-0
// position, scaled to the texture), lit by the stored lights, with the stripe texture. Nothing
// in it passes through the processor's reciprocal estimate, so its frames are the same on
// every x86-64 processor.
//
// view_scale is 1: at frame 0 the rotation leaves every vertex where it is, so a vertex
// stored at (sx - 450, sy - 300, z - 1000) lands on pixel (sx, sy) with depth z.
//
// Faces in stored order (pixel positions and depths at frame 0):
//   0  far, parallel to the view at depth 1100: (200,100) (700,120) (450,520)
//   1  near, parallel at depth 950, in front of face 0: (380,330) (520,340) (440,450)
//   2  tilted from depth 900 to 1150, piercing face 0: (250,200) (650,230) (460,160)
//   3  parallel at depth 950 like face 1, drawn after it, overlapping it:
//      (450,350) (600,380) (470,470)
//   4  past the left and the bottom edge of the view: (-60,480) (160,540) (90,680)
//   5-8 a four-sided pyramid pointing at the viewer, apex (800,300) at depth 880
#pragma once

#include <cstdint>
#include <memory>

#include "scene/scene_store.h"

void place_hand_made_mesh(SceneStore& store);

// A store holding the mesh lit by the stored lights as start-up lights it, the stripe texture
// and the height map of its grey, set to draw the given mode at the given frame.
std::unique_ptr<SceneStore> make_hand_made_scene(RenderMode render_mode,
                                                 std::uint32_t frame_counter);
