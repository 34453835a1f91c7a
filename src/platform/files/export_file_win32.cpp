// Whole-file, whole-set replacement through temporary files beside the targets, with the
// kernel's file calls.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files/export_file.h"
#include "platform/files/export_report.h"
#include "platform/files/temporary_name.h"
#include "platform/files/windows_error_text.h"

namespace {

struct Staged {
    explicit Staged(const ExportedFile& exported) : file(&exported) {}

    const ExportedFile* file;
    std::string temp_name;    // the complete new file, until it moves under its name
    std::string backup_name;  // the previous file, kept until the whole set is in place
    enum class Undo { nothing, restore_backup, remove } undo = Undo::nothing;
    DWORD error = 0;
};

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
    s.backup_name = temporary_name_beside(s.file->path, "old");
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

    // Every file is written even after one failed, so that each line tells its own reason.
    bool written = true;
    for (Staged& s : staged) {
        s.error = write_temporary(s);
        written = written && s.error == 0;
    }
    if (!written) return give_up(staged);
    for (Staged& s : staged) {
        s.error = move_into_place(s);
        if (s.error != 0) {
            for (auto back = staged.rbegin(); back != staged.rend(); ++back) undo_move(*back);
            return give_up(staged);
        }
    }
    // The backups are the previous files, no longer needed now that the whole set is in place.
    for (const Staged& s : staged) {
        if (!s.backup_name.empty()) DeleteFileA(s.backup_name.c_str());
    }
    return true;
}

bool export_file(const std::string& path, std::span<const std::uint8_t> bytes) {
    const ExportedFile file{path, bytes};
    return export_files({&file, 1});
}
