/*
 * None of the three calls reads its arguments or touches a file.
 */
#include "game/util/zip_util.h"

void ZipUtil::Unzip(const std::string&, const std::string&) {}

void ZipUtil::Zip(const std::string&, const std::vector<std::string>&) {}

std::vector<std::string> ZipUtil::ZipDirectoryContents(const std::string&, const std::string&) { return {}; }
