// The whole of a file, as a string or as bytes; empty when it cannot be read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

std::string file_contents(const std::filesystem::path& path);
std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path);
