#include "editor/axis_rotation.h"

#include <numbers>

#include "editor/editor_lanes.h"
#include "scene/wide_maths.h"

RotationMatrix axis_rotation_matrix(const Vector3& u, float cv, float sv) {
    // Every entry is formed in extended precision and rounded once when stored.
    using Wide = WideFloat;
    const Wide x = u.x, y = u.y, z = u.z, c = cv, s = sv;
    const Wide t = 1.0L - c;
    const auto single = [](Wide value) { return static_cast<float>(value); };
    return {{
        {single(x * x + (1.0L - x * x) * c), single(x * y * t + z * s), single(x * z * t - y * s)},
        {single(x * y * t - z * s), single(y * y + (1.0L - y * y) * c), single(y * z * t + x * s)},
        {single(x * z * t + y * s), single(y * z * t - x * s), single(z * z + (1.0L - z * z) * c)},
    }};
}

void transform_points(const RotationMatrix& m, const Vector3* source, std::uint32_t count,
                      Vector3* destination) {
    const auto row = [&m](int r) { return lanes_of(m.row[r][0], m.row[r][1], m.row[r][2], 0.0f); };
    const Lanes row0 = row(0);
    const Lanes row1 = row(1);
    const Lanes row2 = row(2);
    for (std::uint32_t i = 0; i < count; ++i) {
        const Vector3& p = source[i];
        const LaneValues q =
            values_of((lanes_of(p.x) * row0 + lanes_of(p.y) * row1) + lanes_of(p.z) * row2);
        destination[i] = {q.value[0], q.value[1], q.value[2]};
    }
}

StepRotation step_rotation(int k) {
    // The step is rounded to single (0.39269909) before it is multiplied, so 16 steps end a
    // little past a full turn.
    const float step = static_cast<float>(std::numbers::pi / 8.0);
    // Exact in double as in the wider format: 24 bits times at most 5.
    const double theta = static_cast<double>(step) * k;
    return {static_cast<float>(wide_sin(theta)), static_cast<float>(wide_cos(theta))};
}
