// The chain of file choosers and the change of folder after a choice.
#include "platform/file_dialog/model_file_dialog.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/file_dialog/portal_file_chooser.h"
#include "platform/file_dialog/program_file_chooser.h"

namespace {

// Asks the choosers in turn until one reports something other than unavailable, and gathers the
// reasons of those that could not be shown. A cancel therefore ends the chain just as a choice
// does. A chosen file then passes through enter_folder_of, which changes the current folder of the
// whole process.
DialogResult enter_folder_of(DialogResult chosen) {
    std::error_code ignored;
    // Must come before chdir, since a relative path is resolved against the old current folder. On
    // failure the path is empty, and chdir then refuses the empty folder name.
    const std::filesystem::path path = std::filesystem::absolute(chosen.path, ignored);
    chosen.path = path.string();
    const std::string folder = path.parent_path().string();
    if (chdir(folder.c_str()) != 0) {
        return {DialogResult::Status::unavailable, "",
                "cannot enter the folder of the chosen file " + folder + ": " +
                    std::strerror(errno)};
    }
    return chosen;
}

}  // namespace

DialogResult open_model_file_dialog() {
    std::string reasons;
    DialogResult result = choose_with_portal();
    for (const auto& arguments : {zenity_arguments(), kdialog_arguments()}) {
        if (result.status != DialogResult::Status::unavailable) {
            break;
        }
        reasons += result.details + "; ";
        result = run_file_chooser(arguments);
    }
    if (result.status == DialogResult::Status::chosen) {
        return enter_folder_of(std::move(result));
    }
    if (result.status == DialogResult::Status::cancelled) {
        return result;
    }
    // The loop adds a reason only before trying the next chooser, so the last one's is still
    // missing here.
    reasons += result.details;
    return {DialogResult::Status::unavailable, "",
            "no file-open dialog could be shown (" + reasons +
                "). Any of these provides one: the packages xdg-desktop-portal with "
                "xdg-desktop-portal-gtk, zenity, or kdialog."};
}
