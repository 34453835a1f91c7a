// A whole file in memory, in one block of its size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The bytes of the file at path; nothing when the path is not a regular file (a FIFO, a device,
// a folder), is 4 GiB or larger, or cannot be opened or read whole. Then why, where given, gets
// the reason as the system words it ("No such file or directory", "is a folder").
std::optional<std::vector<std::uint8_t>> read_whole_file(const std::string& path, std::string* why = nullptr);
