// A model prepared for timing as a headless start-up prepares it, with a fixed seed so that
// our run and the peer's child runs see the same scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SceneStore;

inline constexpr std::uint16_t bench_seed = 1;

// Null after a message on standard error when the model cannot be read.
std::unique_ptr<SceneStore> prepare_bench_scene(const std::string& model);
