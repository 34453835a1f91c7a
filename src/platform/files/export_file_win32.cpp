// Whole-file, whole-set replacement through temporary files beside the targets, with the
// kernel's file calls.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/export_file.h"
#include "platform/files/export_journal.h"
#include "platform/files/export_report.h"
#include "platform/files/temporary_name.h"
#include "platform/files/windows_error_text.h"

#ifdef QUORAVEL_EXPORT_TEST_HOOK
// The test build's seam: called once the first file of a set is in place, before the next
// one moves, where a kill does the most harm.
void export_test_hook_between_moves();
#endif

namespace {

struct Staged {
    explicit Staged(const ExportedFile& exported) : file(&exported) {}

    const ExportedFile* file;
    std::string temp_name;    // the complete new file, until it moves under its name
    std::uint64_t new_file = 0;  // its file index, which tells it from another file at that name
    std::string backup_name;  // the previous file, kept until the whole set is in place
    enum class Undo { nothing, restore_backup, remove } undo = Undo::nothing;
    DWORD error = 0;
};

std::optional<std::uint64_t> file_index(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information)) return std::nullopt;
    return std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow;
}

DWORD write_all(HANDLE file, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        // One call takes the whole file; a filling disk may take less and fail on the rest.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return GetLastError();
        bytes = bytes.subspan(written);
    }
    return 0;
}

// The file is written, flushed and closed under a name of its own that nobody else uses; only
// a complete file ever moves under the target's name.
DWORD write_temporary(Staged& s) {
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        s.temp_name = temporary_name_beside(s.file->path);
        file = CreateFileA(s.temp_name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        s.temp_name.clear();
        return error;
    }
    DWORD error = write_all(file, s.file->bytes);
    if (error == 0 && !FlushFileBuffers(file)) error = GetLastError();
    if (const auto index = file_index(file)) s.new_file = *index;
    if (!CloseHandle(file) && error == 0) error = GetLastError();
    return error;
}

// A previous file is replaced in one step and kept under a backup name, so that it can be put
// back when a later file of the set fails.
DWORD move_into_place(Staged& s) {
    const char* target = s.file->path.c_str();
    const DWORD attributes = GetFileAttributesA(target);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) return error;
        if (!MoveFileExA(s.temp_name.c_str(), target, MOVEFILE_WRITE_THROUGH)) return GetLastError();
        s.undo = Staged::Undo::remove;
        s.temp_name.clear();
        return 0;
    }
    // A folder in the way is left alone.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return ERROR_ACCESS_DENIED;
    s.backup_name = temporary_name_beside(s.file->path);
    if (!ReplaceFileA(target, s.temp_name.c_str(), s.backup_name.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                      nullptr)) {
        s.backup_name.clear();
        return GetLastError();
    }
    s.undo = Staged::Undo::restore_backup;
    s.temp_name.clear();
    return 0;
}

void undo_move(Staged& s) {
    switch (s.undo) {
        case Staged::Undo::restore_backup:
            if (MoveFileExA(s.backup_name.c_str(), s.file->path.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
                s.backup_name.clear();
            }
            break;
        case Staged::Undo::remove:
            DeleteFileA(s.file->path.c_str());
            break;
        case Staged::Undo::nothing:
            break;
    }
}

// Two programs exporting into one folder take turns: each holds a lock file beside the first
// file, open without sharing and deleted when closed (by the system too, when the program is
// killed), from before its first temporary file to after its last move.
class FolderTurn {
public:
    explicit FolderTurn(const std::string& first) {
        const std::string lock = first + ".tmp-lock";
        // Without the lock (a folder that refuses it) the export goes on and reports whatever
        // fails as before; a turn that lasts a minute is taken to be stuck.
        for (int waited = 0; waited < 6000; ++waited) {
            handle_ = CreateFileA(lock.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
            if (handle_ != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION) break;
            Sleep(10);
        }
    }
    ~FolderTurn() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    FolderTurn(const FolderTurn&) = delete;
    FolderTurn& operator=(const FolderTurn&) = delete;

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Written once every new file is complete, just before the first move.
void write_journal(const std::vector<Staged>& staged) {
    std::vector<JournalMove> moves;
    const std::string folder = folder_of(staged.front().file->path);
    for (const Staged& s : staged) {
        if (folder_of(s.file->path) != folder) return;  // a set over several folders has none
        moves.push_back({s.new_file, name_in_folder(s.temp_name), name_in_folder(s.file->path)});
    }
    const std::string text = journal_text(moves);
    HANDLE file = CreateFileA(journal_path(staged.front().file->path).c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    if (write_all(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}) == 0) {
        FlushFileBuffers(file);
    }
    CloseHandle(file);
}

// A move replaces its target and takes the temporary name away, so a new file still under its
// temporary name, told by its file index, had not moved yet; the previous file it replaces now
// is no longer wanted, like the backups the sweep removes after this.
void finish_move(const std::string& temp, const std::string& target, std::uint64_t new_file) {
    HANDLE file = CreateFileA(temp.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const auto index = file_index(file);
    CloseHandle(file);
    if (index == new_file) {
        MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    }
    DeleteFileA(temp.c_str());
}

void report(const std::vector<Staged>& staged) {
    std::vector<ExportFailure> failures;
    for (const Staged& s : staged) failures.push_back({&s.file->path, s.error != 0 ? windows_error_text(s.error) : ""});
    report_export_failures(failures);
}

bool give_up(std::vector<Staged>& staged) {
    for (Staged& s : staged) {
        if (!s.temp_name.empty()) DeleteFileA(s.temp_name.c_str());
    }
    report(staged);
    return false;
}

}  // namespace

bool export_files(std::span<const ExportedFile> files) {
    std::vector<Staged> staged;
    for (const ExportedFile& file : files) staged.emplace_back(file);
    if (staged.empty()) return true;
    const FolderTurn turn(staged.front().file->path);
    clean_up_after_a_kill(files, finish_move);

    // Every file is written even after one failed, so that each line tells its own reason.
    bool written = true;
    for (Staged& s : staged) {
        s.error = write_temporary(s);
        written = written && s.error == 0;
    }
    if (!written) return give_up(staged);
    write_journal(staged);
    const std::string journal = journal_path(staged.front().file->path);
    for (std::size_t i = 0; i < staged.size(); ++i) {
#ifdef QUORAVEL_EXPORT_TEST_HOOK
        if (i > 0) export_test_hook_between_moves();
#endif
        Staged& s = staged[i];
        s.error = move_into_place(s);
        if (s.error != 0) {
            for (auto back = staged.rbegin(); back != staged.rend(); ++back) undo_move(*back);
            DeleteFileA(journal.c_str());
            return give_up(staged);
        }
    }
    // The backups are the previous files, no longer needed now that the whole set is in place.
    for (const Staged& s : staged) {
        if (!s.backup_name.empty()) DeleteFileA(s.backup_name.c_str());
    }
    DeleteFileA(journal.c_str());
    return true;
}

bool export_file(const std::string& path, std::span<const std::uint8_t> bytes) {
    const ExportedFile file{path, bytes};
    return export_files({&file, 1});
}
