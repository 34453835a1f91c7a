/*
 * Asks the user for a model path with the common dialog and turns its three outcomes into a
 * DialogResult.
 */
#include "platform/win32/open_file_dialog.h"

#include <commdlg.h>

#include <cstdio>

DialogResult show_open_file_dialog(HWND window) {
    char path[MAX_PATH] = "";
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFilter = model_file_filter_list;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = sizeof path;
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    const BOOL chosen = GetOpenFileNameA(&dialog);
    InvalidateRect(window, nullptr, TRUE);
    if (chosen) return {DialogResult::Status::chosen, path, ""};
    // A zero return means either a cancel or a failure; only the extended error tells them apart,
    // being zero when the user closed the dialog.
    const DWORD error = CommDlgExtendedError();
    if (error == 0) return {DialogResult::Status::cancelled, "", ""};
    char details[64];
    std::snprintf(details, sizeof details, "the open-file dialog failed (error 0x%04lX)",
                  static_cast<unsigned long>(error));
    return {DialogResult::Status::unavailable, "", details};
}
