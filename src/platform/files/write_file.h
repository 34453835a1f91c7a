// Writing bytes to files whole: every byte or the reason why not.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

// Writes all the bytes to the open file, going on after the short writes a filling disk gives.
// 0, or the errno of the write that failed.
int write_all_bytes(int fd, std::span<const std::uint8_t> bytes);

// Creates the file at path, or empties the one there, and writes all the bytes into it; a new
// file gets mode 0666 less the umask. 0, or the errno of the step that kept the file from being
// written completely.
int write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
