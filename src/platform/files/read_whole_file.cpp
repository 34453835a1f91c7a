// The whole file in memory, through the POSIX calls.
#include "platform/files/read_whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// The model's store counts the file's bytes in 32 bits.
constexpr std::uint64_t size_limit = std::uint64_t{1} << 32;

// A single read() may return less than asked: Linux hands out at most about 2 GiB per call.
// Empty, or why not.
std::string read_exactly(int fd, std::uint8_t* into, std::size_t size) {
    while (size > 0) {
        const ssize_t got = ::read(fd, into, size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::strerror(errno);
        // Nothing more while bytes are still missing: the file shrank since it was measured.
        if (got == 0) return "the file became shorter while it was read";
        into += got;
        size -= static_cast<std::size_t>(got);
    }
    return {};
}

// Only a regular file has a size to take in one block. A FIFO, a device or a folder is refused
// before its first read, so none of them can hold the program up or feed it without end.
// Empty, or why not.
std::string read_regular_file(int fd, std::vector<std::uint8_t>& bytes) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return std::strerror(errno);
    if (S_ISDIR(status.st_mode)) return "is a folder";
    if (!S_ISREG(status.st_mode)) return "is not a regular file";
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (size >= size_limit) return "is 4 GiB or larger";
    try {
        bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        // A file too large for memory is a read failure, not an end of the program.
        return "not enough memory for the whole file";
    }
    return read_exactly(fd, bytes.data(), bytes.size());
}

}  // namespace

std::optional<std::vector<std::uint8_t>> read_whole_file(const std::string& path, std::string* why) {
    // Without O_NONBLOCK the open of a FIFO would wait for a writer; regular files ignore it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    std::string failure = fd < 0 ? std::strerror(errno) : std::string();
    std::vector<std::uint8_t> bytes;
    if (fd >= 0) {
        failure = read_regular_file(fd, bytes);
        ::close(fd);
    }
    if (failure.empty()) return bytes;
    if (why) *why = std::move(failure);
    return std::nullopt;
}
