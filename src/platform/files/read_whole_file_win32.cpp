// The whole file in memory, through the kernel's file calls.
#include <windows.h>

#include <new>

#include "platform/files/read_whole_file.h"

namespace {

// One ReadFile call takes a whole disk file; the loop only guards a file that shrinks meanwhile.
bool read_exactly(HANDLE file, std::uint8_t* into, DWORD size) {
    while (size > 0) {
        DWORD got = 0;
        if (!ReadFile(file, into, size, &got, nullptr) || got == 0) return false;
        into += got;
        size -= got;
    }
    return true;
}

// Only a file on disk has a size to take in one block; a pipe or a device is refused before
// its first read, and a folder cannot be opened this way at all.
bool read_disk_file(HANDLE file, std::vector<std::uint8_t>& bytes) {
    if (GetFileType(file) != FILE_TYPE_DISK) return false;
    DWORD high = 0;
    const DWORD size = GetFileSize(file, &high);
    // The model's store counts the file's bytes in 32 bits, so 4 GiB or more is refused.
    if ((size == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) || high != 0) return false;
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        // A file too large for memory is a read failure, not an end of the program.
        return false;
    }
    return read_exactly(file, bytes.data(), size);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> read_whole_file(const std::string& path) {
    // Others may go on reading the file; one that another program holds without read sharing
    // cannot be opened, which is a read failure.
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    const bool complete = read_disk_file(file, bytes);
    CloseHandle(file);
    if (!complete) return std::nullopt;
    return bytes;
}
