// The ASC text reader: the first object of a 3D Studio ASCII export.
#pragma once

#include <cstdint>
#include <span>

#include "model/read_report.h"

struct SceneStore;

ReadReport read_asc(std::span<const std::uint8_t> data, SceneStore& store);
