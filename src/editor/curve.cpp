#include "editor/curve.h"

#include "editor/panel_pixels.h"
#include "scene/rounding.h"
#include "scene/scene_store.h"

BezierWeights4 bezier_weights4(Lanes t) {
    const Lanes three = lanes_of(3.0f);
    const Lanes s = lanes_of(1.0f) - t;
    const Lanes s2 = s * s;
    const Lanes tt = t * t;
    return {s * s2, (s2 * three) * t, (s * three) * tt, tt * t};
}

Points4 bezier_points4(const BezierWeights4& w, const CurveControls& c) {
    const auto times = [](float coordinate, Lanes weight) { return lanes_of(coordinate) * weight; };
    return {
        (times(c.p0.x, w.w0) + times(c.p1.x, w.w1)) + (times(c.p2.x, w.w2) + times(c.p3.x, w.w3)),
        (times(c.p0.y, w.w0) + times(c.p1.y, w.w1)) + (times(c.p2.y, w.w2) + times(c.p3.y, w.w3)),
        // z sums from the far end; it is 0 for the panel's points either way.
        (times(c.p3.z, w.w3) + times(c.p2.z, w.w2)) + (times(c.p1.z, w.w1) + times(c.p0.z, w.w0)),
    };
}

void evaluate_curve(SceneStore& store, const CurveControls& controls) {
    // 1/16 and its multiples up to 1 are exact, so t reaches 1 and the last sample is P3.
    const float step = 1.0f / 16.0f;
    Lanes t = lanes_of(step * 1.0f, step * 2.0f, step * 3.0f, step * 4.0f);
    const Lanes increment = lanes_of(step * 4.0f);
    for (int group = 0; group < 4; ++group) {
        const Points4 points = bezier_points4(bezier_weights4(t), controls);
        const LaneValues x = values_of(points.x);
        const LaneValues y = values_of(points.y);
        const LaneValues z = values_of(points.z);
        for (int k = 0; k < 4; ++k) {
            store.curve_points[store.curve_point_count + k] = {x.value[k], y.value[k], z.value[k]};
        }
        store.curve_point_count += 4;
        t = t + increment;
    }
}

void draw_curve_samples(SceneStore& store) {
    for (std::uint32_t i = 0; i < store.curve_point_count; ++i) {
        // A sample stays in the hull of its control points, which all lie on the panel.
        const std::int32_t xi = round_to_int32(store.curve_points[i].x);
        const std::int32_t yi = round_to_int32(store.curve_points[i].y);
        store.panel_buffer[yi * panel_size + xi] = curve_pixel;
    }
}
