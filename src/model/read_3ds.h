// The 3DS chunk reader: all triangle-mesh objects merged into one mesh.
#pragma once

#include <cstdint>
#include <span>

#include "model/read_report.h"

struct SceneStore;

ReadReport read_3ds(std::span<const std::uint8_t> data, SceneStore& store);
