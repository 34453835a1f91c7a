/*
 * Carries an interrupted set of moves through to its end from a small text journal. The text is
 * built from the moves and parsed back only when its last line is there. Recovery finishes the
 * moves first, then drops the journal, then sweeps leftover temporary files by the shape of their
 * names.
 */
#include "platform/files/export_journal.h"

#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/files/read_whole_file.h"

std::string journal_path(const std::string& first) { return first + ".tmp-journal"; }

std::string journal_text(std::span<const JournalMove> moves) {
    // Index 7 with names a.tmp-x1y2z3 and a gives "7", tab, "a.tmp-x1y2z3", tab, "a", then the
    // line "end".
    std::string text;
    for (const JournalMove& move : moves) {
        text += std::to_string(move.new_file) + "\t" + move.temp_name + "\t" + move.name + "\n";
    }
    return text + "end\n";
}

std::optional<std::vector<JournalMove>> complete_journal(std::span<const std::uint8_t> bytes) {
    std::istringstream lines(std::string(bytes.begin(), bytes.end()));
    std::vector<JournalMove> moves;
    std::string line;
    while (std::getline(lines, line)) {
        // Reaching the end of the text without this line means the writing was cut short, so no
        // move is returned.
        if (line == "end") return moves;
        std::istringstream fields(line);
        JournalMove move{};
        // Reading the number stops at the tab, which get() must consume before the temporary name
        // is read.
        if (fields >> move.new_file && fields.get() == '\t' && std::getline(fields, move.temp_name, '\t') &&
            std::getline(fields, move.name)) {
            moves.push_back(move);
        }
    }
    return std::nullopt;
}

std::string folder_of(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

std::string in_folder(const std::string& folder, const std::string& name) { return folder + "/" + name; }

std::string name_in_folder(const std::string& path) { return std::filesystem::path(path).filename().string(); }

bool is_temporary_of(const std::string& entry, const std::string& file_name) {
    // For a.txt the prefix has 10 characters, so only entries of 16 match; a.txt.tmp-journal, with
    // 17, is not swept up as a temporary file.
    const std::string prefix = file_name + ".tmp-";
    return entry.size() == prefix.size() + 6 && entry.starts_with(prefix);
}

// The set must not be empty, since its first file locates the journal.
void clean_up_after_a_kill(std::span<const ExportedFile> files, FinishMove finish_move) {
    const std::string folder = folder_of(files.front().path);
    const std::string journal = journal_path(files.front().path);
    std::error_code error;
    if (const auto bytes = read_whole_file(journal)) {
        if (const auto moves = complete_journal(*bytes)) {
            for (const JournalMove& move : *moves) {
                finish_move(in_folder(folder, move.temp_name), in_folder(folder, move.name), move.new_file);
            }
        }
        // Removed only after the moves, so that another kill among them still finds it; an
        // incomplete journal goes too, with nothing moved.
        std::filesystem::remove(journal, error);
    }
    // Sweeping before the moves would delete new files that the journal still has to put in place.
    for (const ExportedFile& file : files) {
        const std::string name = name_in_folder(file.path);
        for (const auto& entry : std::filesystem::directory_iterator(folder_of(file.path), error)) {
            if (is_temporary_of(entry.path().filename().string(), name)) std::filesystem::remove(entry.path(), error);
        }
    }
}
