// The model file of `info` and `convert`, read as start-up reads it, without a window.
#pragma once

#include <optional>
#include <string>

#include "model/read_report.h"

struct SceneStore;

struct CommandModel {
    ReadReport report;
    // Set when the file cannot be used: "cannot read PATH: REASON" or "PATH holds no mesh: WHY".
    std::optional<std::string> failure;
};

// The file's mesh in the store, before normalisation, and what its reader said.
CommandModel read_command_model(SceneStore& store, const std::string& path);
