/*
 * Finds the first failed file in one pass, then prints the lines in a second, since files listed
 * before it must name it too.
 */
#include "platform/files/export_report.h"

#include <cstdio>

void report_export_failures(std::span<const ExportFailure> files) {
    const std::string* failed = nullptr;
    for (const ExportFailure& f : files) {
        if (!f.reason.empty() && !failed) failed = f.path;
    }
    for (const ExportFailure& f : files) {
        // At least one entry must carry a reason, or failed would still be null here.
        const std::string reason =
            !f.reason.empty() ? f.reason : "kept as it was, since " + *failed + " could not be exported";
        std::fprintf(stderr, "Could not export %s: %s\n", f.path->c_str(), reason.c_str());
    }
}
