// A move without MOVEFILE_REPLACE_EXISTING, which fails when anything is at the new name.
#include <windows.h>

#include "platform/files/new_file_name.h"

NewName give_new_name(const std::string& from, const std::string& to, std::string& error) {
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return NewName::given;
    const DWORD code = GetLastError();
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) return NewName::taken;
    error = "system error " + std::to_string(code);
    return NewName::failed;
}
