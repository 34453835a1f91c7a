// Replacing an exported file as a whole: the new bytes appear under the name at once, or the
// previous file stays.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Writes the bytes to a temporary file beside path and renames it over path. On any failure
// the temporary file is removed, a file already at path is left untouched, one line naming
// the file and the reason goes to standard error, and the result is false.
bool export_file(const std::string& path, std::span<const std::uint8_t> bytes);
