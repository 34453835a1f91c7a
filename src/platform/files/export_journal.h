// The journal of an export set being moved into place, the same on every system: a file beside
// the set's first file, present only while its files move, so that a journal found at the start
// of an export tells of a program killed among its moves. One line per file (the number that
// identifies the new file on its file system, its temporary name and its own name, both within
// the folder, separated by tabs), then "end".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files/export_file.h"

struct JournalMove {
    std::uint64_t new_file;  // the inode, or the file index on Windows
    std::string temp_name;
    std::string name;
};

std::string journal_path(const std::string& first);

std::string journal_text(std::span<const JournalMove> moves);

// The moves of a complete journal; nothing for one cut short, which was written before the
// first move and leaves the previous set whole.
std::optional<std::vector<JournalMove>> complete_journal(std::span<const std::uint8_t> bytes);

// The folder of path, "." for a bare name.
std::string folder_of(const std::string& path);

// A name within folder.
std::string in_folder(const std::string& folder, const std::string& name);

// The name of path within its folder.
std::string name_in_folder(const std::string& path);

// Whether an entry of the folder is a temporary file of the file named file_name: its name,
// ".tmp-" and six letters or digits.
bool is_temporary_of(const std::string& entry, const std::string& file_name);

// One file of an interrupted set, as the system moves it: the new file, if it is still under
// its temporary name, moves under its own name, and nothing stays under the temporary name.
using FinishMove = void (*)(const std::string& temp, const std::string& target, std::uint64_t new_file);

// What a program killed mid-way left beside these files: a complete journal is carried out to
// the end, so the set it was moving is the one on disk; then the journal and every temporary
// file of the set's names go (a kill before any file moved leaves the previous set whole).
void clean_up_after_a_kill(std::span<const ExportedFile> files, FinishMove finish_move);
