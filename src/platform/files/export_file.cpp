// Whole-file, whole-set replacement through temporary files beside the targets.
#include "platform/files/export_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/files/export_journal.h"
#include "platform/files/export_report.h"
#include "platform/files/temporary_name.h"
#include "platform/files/write_file.h"

#ifdef QUORAVEL_EXPORT_TEST_HOOK
// The test build's seam: called once the first file of a set is in place, before the next
// one moves, where a kill does the most harm.
void export_test_hook_between_moves();
#endif

namespace {

// Every new file starts from this, less the umask, like any file a program creates.
constexpr mode_t new_file_mode = 0666;

struct Staged {
    explicit Staged(const ExportedFile& exported) : file(&exported) {}

    const ExportedFile* file;
    int fd = -1;
    std::string temp_name;  // empty while the file has no name
    ino_t new_inode = 0;    // of the new file, which tells it from the previous one swapped out
    enum class Undo { nothing, swap_back, remove } undo = Undo::nothing;
    int error = 0;
};

// Gives make_entry names beside path until one is free. The temporary names lie in the target's
// folder, so moving a file under its name never crosses file systems.
template <typename MakeEntry>
int with_free_name(const std::string& path, std::string& name, MakeEntry make_entry) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporary_name_beside(path);
        if (make_entry(name.c_str())) return 0;
        if (errno != EEXIST) break;
    }
    const int error = errno;
    name.clear();
    return error;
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
    struct stat written {};
    if (::fstat(s.fd, &written) == 0) s.new_inode = written.st_ino;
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

// Two programs exporting into one folder take turns: each holds the folder's lock from before
// its first temporary file to after its last move, so the set on disk is always one program's.
class FolderTurn {
public:
    explicit FolderTurn(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        // Without the lock (a folder that cannot be opened) the export goes on and reports
        // whatever fails as before.
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FolderTurn() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderTurn(const FolderTurn&) = delete;
    FolderTurn& operator=(const FolderTurn&) = delete;

private:
    int fd_;
};

// Written once every new file is complete and named, just before the first move.
void write_journal(const std::string& folder, const std::vector<Staged>& staged) {
    std::vector<JournalMove> moves;
    for (const Staged& s : staged) {
        if (folder_of(s.file->path) != folder) return;  // a set over several folders has none
        moves.push_back({s.new_inode, name_in_folder(s.temp_name), name_in_folder(s.file->path)});
    }
    const std::string text = journal_text(moves);
    const std::string path = journal_path(staged.front().file->path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, new_file_mode);
    if (fd < 0) return;
    write_all_bytes(fd, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    ::close(fd);
}

// A previous file swapped out to the temporary name is removed: only the new file, told by its
// inode, moves under its name.
void finish_move(const std::string& temp, const std::string& target, std::uint64_t new_inode) {
    struct stat status {};
    if (::lstat(temp.c_str(), &status) != 0) return;
    if (status.st_ino == new_inode) {
        struct stat previous {};
        const bool swapped = ::lstat(target.c_str(), &previous) == 0 &&
                             swap_names(temp.c_str(), target.c_str()) == 0;
        // Swapped, the temporary name holds the previous file now; otherwise the new file
        // takes the name, whatever is there.
        if (!swapped) ::rename(temp.c_str(), target.c_str());
    }
    ::unlink(temp.c_str());
}

// Moves every file under its name in order; false at the first that fails.
bool move_all(std::vector<Staged>& staged) {
    for (std::size_t i = 0; i < staged.size(); ++i) {
#ifdef QUORAVEL_EXPORT_TEST_HOOK
        if (i > 0) export_test_hook_between_moves();
#endif
        staged[i].error = move_into_place(staged[i]);
        if (staged[i].error != 0) return false;
    }
    return true;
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
    if (staged.empty()) return true;
    const std::string folder = folder_of(staged.front().file->path);
    const FolderTurn turn(folder);
    clean_up_after_a_kill(files, finish_move);

    // Every file is written even after one failed, so that each line tells its own reason.
    if (!each_succeeds(staged, write_temporary, false)) return give_up(staged);
    if (!each_succeeds(staged, name_temporary, true)) return give_up(staged);
    write_journal(folder, staged);
    const std::string journal = journal_path(staged.front().file->path);
    if (!move_all(staged)) {
        for (auto s = staged.rbegin(); s != staged.rend(); ++s) undo_move(*s);
        ::unlink(journal.c_str());
        return give_up(staged);
    }
    // What is left under the temporary names now is the previous files.
    for (const Staged& s : staged) {
        if (!s.temp_name.empty()) ::unlink(s.temp_name.c_str());
    }
    ::unlink(journal.c_str());
    return true;
}

bool export_file(const std::string& path, std::span<const std::uint8_t> bytes) {
    const ExportedFile file{path, bytes};
    return export_files({&file, 1});
}
