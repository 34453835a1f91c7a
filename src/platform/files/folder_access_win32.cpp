// The folder's attributes through the kernel's file calls; its access rights show only when
// the first file is made.
#include <windows.h>

#include "platform/files/folder_access.h"

std::string folder_write_problem(const std::filesystem::path& folder) {
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return "No such file or directory";
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return "Not a directory";
    return {};
}
