// File choosers run as separate programs: zenity (GTK) and kdialog (KDE).
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

// Both start in the current folder, titled "Open".
std::vector<std::string> zenity_arguments();
std::vector<std::string> kdialog_arguments();

// Runs one of them. Exit status 0 with a path as the last line of standard output is a
// choice, 0 with an empty last line or 1 a cancel; a program that cannot be started or fails
// otherwise gives unavailable with the reason. Its standard error reaches ours only when it
// fails.
DialogResult run_file_chooser(const std::vector<std::string>& arguments);
