#include <windows.h>

#include <stdexcept>
#include <string>
#include <system_error>

#include "support/scratch_folder.h"

// The system's unique names for temporary files are taken as folder names: CreateDirectoryW
// refuses a name that exists, so a folder made here is the test's alone.
ScratchFolder::ScratchFolder() {
    const std::wstring temp = std::filesystem::temp_directory_path().wstring();
    for (int attempt = 0; attempt < 100; ++attempt) {
        wchar_t name[MAX_PATH];
        if (GetTempFileNameW(temp.c_str(), L"qvt", 0, name) == 0) break;
        // GetTempFileNameW made the file so that its name is taken; the folder replaces it.
        DeleteFileW(name);
        if (CreateDirectoryW(name, nullptr)) {
            path_ = name;
            return;
        }
    }
    throw std::runtime_error("cannot make a scratch folder");
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
