// A rename that refuses to replace, or where the file system cannot do that, a hard link:
// either fails when anything is at the new name and never follows a symbolic link there.
#include "platform/files/new_file_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Where the C library has no such rename (WebAssembly's, whose file system belongs to the one
// program of the page and is shared with no other), a look at the name before a plain rename.
int rename_without_replacing(const char* from, const char* to) {
#if defined(RENAME_NOREPLACE)
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
    struct stat existing {};
    if (::lstat(to, &existing) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from, to);
#endif
}

}  // namespace

NewName give_new_name(const std::string& from, const std::string& to, std::string& error) {
    int result = rename_without_replacing(from.c_str(), to.c_str());
    if (result != 0 && errno == EINVAL) {
        result = ::link(from.c_str(), to.c_str());
        if (result == 0) ::unlink(from.c_str());
    }
    if (result == 0) return NewName::given;
    if (errno == EEXIST) return NewName::taken;
    error = std::strerror(errno);
    return NewName::failed;
}
