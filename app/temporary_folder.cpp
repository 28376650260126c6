/*
 * Makes a uniquely named temporary folder and deletes it, contents included, on destruction.
 */
#include "temporary_folder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tapepaint_demo_XXXXXX").string();
    // mkdtemp writes the final name into pattern; on failure _path stays empty.
    if (mkdtemp(pattern.data())) _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
}
