// A rename that refuses to replace, or where the file system cannot do that, a hard link:
// either fails when anything is at the new name and never follows a symbolic link there.
#include "platform/files/new_file_name.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

NewName give_new_name(const std::string& from, const std::string& to, std::string& error) {
    int result = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (result != 0 && errno == EINVAL) {
        result = ::link(from.c_str(), to.c_str());
        if (result == 0) ::unlink(from.c_str());
    }
    if (result == 0) return NewName::given;
    if (errno == EEXIST) return NewName::taken;
    error = std::strerror(errno);
    return NewName::failed;
}
