/*
 * Creates a uniquely named folder and deletes it with its contents on destruction.
 */
#include "support/scratch_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

ScratchFolder::ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quoravel-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // With an error code, a failed removal is not thrown from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
