// Sampling the editor's cubic Bezier curves, four parameter values at a time.
#pragma once

#include "editor/editor_lanes.h"
#include "scene/scene_types.h"

struct SceneStore;

// The cubic Bernstein weights of four parameter values, lane by lane.
struct BezierWeights4 {
    Lanes w0;
    Lanes w1;
    Lanes w2;
    Lanes w3;
};

// Four curve points, lane k the point of parameter lane k.
struct Points4 {
    Lanes x;
    Lanes y;
    Lanes z;
};

struct CurveControls {
    Vector3 p0;
    Vector3 p1;
    Vector3 p2;
    Vector3 p3;
};

BezierWeights4 bezier_weights4(Lanes t);
Points4 bezier_points4(const BezierWeights4& w, const CurveControls& c);

// Appends the 16 samples at t = 1/16 to 1 to curve_points.
void evaluate_curve(SceneStore& store, const CurveControls& controls);

// Paints the nearest pixel of panel_buffer of each of the curve_point_count samples white with
// pick id 0.
void draw_curve_samples(SceneStore& store);
