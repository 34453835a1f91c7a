// The lines on standard error that tell why a set of exports was not written.
#pragma once

#include <span>
#include <string>

struct ExportFailure {
    const std::string* path;
    std::string reason;  // empty when this file did not fail itself
};

// "Could not export PATH: REASON", one line per file of the set in order; a file that did not
// fail itself is named as kept because of the first file that did.
void report_export_failures(std::span<const ExportFailure> files);
