// The files a run will write, checked against the files it reads and against each other
// before any work starts, so that no output ever replaces a model or another output.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

struct NamedPath {
    std::string role;  // how the message names it: "--out", "--csv", "the model"
    std::filesystem::path path;
};

// The first reason why the outputs cannot be written as asked, naming both paths involved: an
// empty path, an output that is one of the inputs (the same file by device and inode, however
// it is named), two outputs that are one file, or an output whose folder cannot be written.
// Nothing otherwise; a folder in the way of an output shows when the output is written.
std::optional<std::string> output_path_problem(std::span<const NamedPath> inputs, std::span<const NamedPath> outputs);

// The same for a folder the run makes when it is missing: the nearest folder that exists
// must take new files.
std::optional<std::string> output_folder_problem(const NamedPath& folder);
