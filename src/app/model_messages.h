// What standard error says about a model file after its reader ran: why it cannot be used, and
// every place where the reader stopped or dropped part of it.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "model/read_report.h"

struct SceneStore;

// "cannot read PATH: assimp: REASON" when the reader refused the file, "PATH holds no mesh: WHY"
// when it read no vertex; none when the mesh can be shown.
std::optional<std::string> unusable_model(const std::string& path, const ReadReport& report, const SceneStore& store);

// One line "quoravel: PATH: CUT" for each cut of the report.
void print_cuts(std::ostream& out, const std::string& path, const ReadReport& report);
