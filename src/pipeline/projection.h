// The orthographic projection of a rotated vertex: a scale and a shift, no perspective.
#pragma once

#include <cstdint>

#include "scene/scene_types.h"

// (x x scale + 450, y x scale + 300), rounded.
ScreenPoint project_screen(const Vector3& p, float scale);
// z x scale + 1000, rounded to a signed 16-bit depth.
std::int16_t project_depth(const Vector3& p, float scale);
// z x scale + 1000 rounded to single precision, for the float depth buffer.
float project_float_depth(const Vector3& p, float scale);
