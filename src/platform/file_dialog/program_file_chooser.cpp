// Arguments and results of the zenity and kdialog file choosers.
#include "platform/file_dialog/program_file_chooser.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/file_dialog/model_file_filters.h"
#include "platform/file_dialog/run_program.h"

namespace {

// The choosers end their answer with one newline, and toolkits may print warnings on lines
// before it, so the path is the last line. Only that one newline goes: a name may itself end
// in a carriage return.
std::string answer_path(std::string output) {
    if (output.ends_with('\n')) {
        output.pop_back();
    }
    const std::size_t line_end = output.rfind('\n');
    return line_end == std::string::npos ? output : output.substr(line_end + 1);
}

}  // namespace

std::vector<std::string> zenity_arguments() {
    // A folder name ending in a slash opens that folder with nothing chosen; without one zenity
    // starts in its list of recent files.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error) / "";
    std::vector<std::string> arguments{"zenity", "--file-selection", "--title=Open"};
    if (!error) arguments.push_back("--filename=" + folder.string());
    for (const FileFilter& f : model_file_filters) {
        arguments.push_back("--file-filter=" + std::string(f.name) + " | " +
                            std::string(f.patterns));
    }
    return arguments;
}

std::vector<std::string> kdialog_arguments() {
    // kdialog takes the start folder before the filters, and the filters as "pattern|name"
    // lines.
    std::string filters;
    for (const FileFilter& f : model_file_filters) {
        if (!filters.empty()) {
            filters += '\n';
        }
        filters += std::string(f.patterns) + "|" + std::string(f.name);
    }
    return {"kdialog", "--title", "Open", "--getopenfilename", ".", filters};
}

DialogResult run_file_chooser(const std::vector<std::string>& arguments) {
    const ProgramRun run = run_program(arguments);
    if (!run.started) {
        return {DialogResult::Status::unavailable, "", run.error};
    }
    const std::string path = answer_path(run.output);
    if (run.exit_status == 0 && !path.empty()) {
        return {DialogResult::Status::chosen, path, ""};
    }
    if (run.exit_status == 0 || run.exit_status == 1) {
        return {DialogResult::Status::cancelled, "", ""};
    }
    // What a chooser says on the way to an answer (toolkit warnings without a desktop session)
    // stays out of the terminal; why it failed does not.
    std::cerr << run.errors;
    return {DialogResult::Status::unavailable, "",
            arguments[0] + (run.exit_status < 0 ? " was ended by a signal"
                                                : " failed with exit status " +
                                                      std::to_string(run.exit_status))};
}
