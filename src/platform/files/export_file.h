// Replacing exported files as a whole and as a set: readers see the previous files or all the
// new ones, never a part of a file and never a new file beside an old partner.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct ExportedFile {
    std::string path;
    std::span<const std::uint8_t> bytes;
};

// Writes every file beside its path under a temporary file (unnamed until it is complete, where
// the file system allows) and moves them under their names only when all were written. On any
// failure no temporary file remains, every file already at one of the paths is left as it was,
// one line per file naming it and the reason goes to standard error, and the result is false.
// New files get mode 0666 less the umask.
bool export_files(std::span<const ExportedFile> files);

// A set of one.
bool export_file(const std::string& path, std::span<const std::uint8_t> bytes);
