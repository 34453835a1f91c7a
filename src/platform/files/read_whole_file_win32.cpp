// The whole file in memory, through the kernel's file calls.
#include <windows.h>

#include <new>

#include "platform/files/read_whole_file.h"
#include "platform/files/windows_error_text.h"

namespace {

// One ReadFile call takes a whole disk file; the loop only guards a file that shrinks meanwhile.
// Empty, or why not.
std::string read_exactly(HANDLE file, std::uint8_t* into, DWORD size) {
    while (size > 0) {
        DWORD got = 0;
        if (!ReadFile(file, into, size, &got, nullptr)) return windows_error_text(GetLastError());
        if (got == 0) return "the file became shorter while it was read";
        into += got;
        size -= got;
    }
    return {};
}

// Only a file on disk has a size to take in one block; a pipe or a device is refused before
// its first read. Empty, or why not.
std::string read_disk_file(HANDLE file, std::vector<std::uint8_t>& bytes) {
    if (GetFileType(file) != FILE_TYPE_DISK) return "is not a regular file";
    DWORD high = 0;
    const DWORD size = GetFileSize(file, &high);
    if (size == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return windows_error_text(GetLastError());
    // The model's store counts the file's bytes in 32 bits, so 4 GiB or more is refused.
    if (high != 0) return "is 4 GiB or larger";
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        // A file too large for memory is a read failure, not an end of the program.
        return "not enough memory for the whole file";
    }
    return read_exactly(file, bytes.data(), size);
}

std::string read_path(const std::string& path, std::vector<std::uint8_t>& bytes) {
    // A folder cannot be opened this way at all; it is named as what it is.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return "is a folder";
    // Others may go on reading the file; one that another program holds without read sharing
    // cannot be opened, which is a read failure.
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return windows_error_text(GetLastError());
    std::string failure = read_disk_file(file, bytes);
    CloseHandle(file);
    return failure;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> read_whole_file(const std::string& path, std::string* why) {
    std::vector<std::uint8_t> bytes;
    std::string failure = read_path(path, bytes);
    if (failure.empty()) return bytes;
    if (why) *why = std::move(failure);
    return std::nullopt;
}
