// Whether new files can be made in a folder, asked before a run does any work.
#pragma once

#include <filesystem>
#include <string>

// Empty when files can be created in the folder; otherwise why not ("No such file or
// directory", "Not a directory", "Permission denied", "Read-only file system").
std::string folder_write_problem(const std::filesystem::path& folder);
