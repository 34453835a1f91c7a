// Names for files that are written under a name of their own before they move under the
// one they are for.
#pragma once

#include <string>

// path + ".tmp-" and six random letters or digits: beside path, so that moving the file under
// path never leaves its file system, and unlikely to be taken.
std::string temporary_name_beside(const std::string& path);
