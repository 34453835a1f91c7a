// Whole-file, whole-set replacement through temporary files beside the targets.
#include "platform/files/export_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "platform/files/export_report.h"
#include "platform/files/write_file.h"

namespace {

// Every new file starts from this, less the umask, like any file a program creates.
constexpr mode_t new_file_mode = 0666;

struct Staged {
    explicit Staged(const ExportedFile& exported) : file(&exported) {}

    const ExportedFile* file;
    int fd = -1;
    std::string temp_name;  // empty while the file has no name
    enum class Undo { nothing, swap_back, remove } undo = Undo::nothing;
    int error = 0;
};

// Gives make_entry names beside path until one is free. The temporary names lie in the target's
// folder, so moving a file under its name never crosses file systems.
template <typename MakeEntry>
int with_free_name(const std::string& path, std::string& name, MakeEntry make_entry) {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + ".tmp-";
        for (int i = 0; i < 6; ++i) name += letters[random() % (sizeof letters - 1)];
        if (make_entry(name.c_str())) return 0;
        if (errno != EEXIST) break;
    }
    const int error = errno;
    name.clear();
    return error;
}

std::string folder_of(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

// An unnamed file vanishes with the process that writes it, so a kill mid-way leaves nothing.
// A file system without unnamed files gets a named one, removed on every failure we live through.
int open_temporary(Staged& s) {
    s.fd = ::open(folder_of(s.file->path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, new_file_mode);
    if (s.fd >= 0) return 0;
    // EINVAL: a file system that knows no such flag at all (WebAssembly's, Node.js's files).
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
    return with_free_name(s.file->path, s.temp_name, [&](const char* name) {
        s.fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, new_file_mode);
        return s.fd >= 0;
    });
}

int write_temporary(Staged& s) {
    if (const int error = open_temporary(s)) return error;
    return write_all_bytes(s.fd, s.file->bytes);
}

// A complete unnamed file gets its temporary name only now, just before it moves under its own.
int name_temporary(Staged& s) {
    int error = 0;
    if (s.temp_name.empty()) {
        const std::string fd_path = "/proc/self/fd/" + std::to_string(s.fd);
        error = with_free_name(s.file->path, s.temp_name, [&](const char* name) {
            return ::linkat(AT_FDCWD, fd_path.c_str(), AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0;
        });
    }
    if (::close(s.fd) != 0 && error == 0) error = errno;
    s.fd = -1;
    return error;
}

// Swaps the two names in one step; where the C library has no call for it (WebAssembly's), it
// fails as a file system that cannot swap does.
int swap_names(const char* a, const char* b) {
#if defined(RENAME_EXCHANGE)
    return ::renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE);
#else
    (void)a;
    (void)b;
    errno = EINVAL;
    return -1;
#endif
}

// A previous file is swapped out rather than overwritten, so that it can be put back when a later
// file of the set fails; it stays under the temporary name until the whole set is in place.
int move_into_place(Staged& s) {
    const char* target = s.file->path.c_str();
    struct stat previous {};
    if (::lstat(target, &previous) == 0) {
        // Swapping would carry a folder off to the temporary name; a rename refuses it instead.
        if (!S_ISDIR(previous.st_mode)) {
            if (swap_names(s.temp_name.c_str(), target) == 0) {
                s.undo = Staged::Undo::swap_back;
                return 0;
            }
            // EINVAL: this file system cannot swap, and the previous file is replaced for good.
            if (errno != EINVAL) return errno;
        }
    } else if (errno != ENOENT) {
        return errno;
    } else {
        s.undo = Staged::Undo::remove;
    }
    if (::rename(s.temp_name.c_str(), target) != 0) {
        s.undo = Staged::Undo::nothing;
        return errno;
    }
    s.temp_name.clear();
    return 0;
}

void undo_move(Staged& s) {
    switch (s.undo) {
        case Staged::Undo::swap_back:
            swap_names(s.temp_name.c_str(), s.file->path.c_str());
            break;
        case Staged::Undo::remove:
            ::unlink(s.file->path.c_str());
            break;
        case Staged::Undo::nothing:
            break;
    }
}

// Runs step on each file in order until one fails; true when none did.
template <typename Step>
bool each_succeeds(std::vector<Staged>& staged, Step step, bool stop_at_first) {
    bool all = true;
    for (Staged& s : staged) {
        s.error = step(s);
        if (s.error != 0) {
            all = false;
            if (stop_at_first) break;
        }
    }
    return all;
}

void report(const std::vector<Staged>& staged) {
    std::vector<ExportFailure> failures;
    for (const Staged& s : staged) failures.push_back({&s.file->path, s.error != 0 ? std::strerror(s.error) : ""});
    report_export_failures(failures);
}

bool give_up(std::vector<Staged>& staged) {
    for (Staged& s : staged) {
        if (s.fd >= 0) ::close(s.fd);
        if (!s.temp_name.empty()) ::unlink(s.temp_name.c_str());
    }
    report(staged);
    return false;
}

}  // namespace

bool export_files(std::span<const ExportedFile> files) {
    std::vector<Staged> staged;
    for (const ExportedFile& file : files) staged.emplace_back(file);

    // Every file is written even after one failed, so that each line tells its own reason.
    if (!each_succeeds(staged, write_temporary, false)) return give_up(staged);
    if (!each_succeeds(staged, name_temporary, true)) return give_up(staged);
    if (!each_succeeds(staged, move_into_place, true)) {
        for (auto s = staged.rbegin(); s != staged.rend(); ++s) undo_move(*s);
        return give_up(staged);
    }
    // What is left under the temporary names now is the previous files.
    for (const Staged& s : staged) {
        if (!s.temp_name.empty()) ::unlink(s.temp_name.c_str());
    }
    return true;
}

bool export_file(const std::string& path, std::span<const std::uint8_t> bytes) {
    const ExportedFile file{path, bytes};
    return export_files({&file, 1});
}
