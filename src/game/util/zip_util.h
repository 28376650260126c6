#pragma once
#include <string>
#include <vector>

// Archive helpers kept for content tools. The game ships no archives, so
// these do nothing; ZipDirectoryContents returns no names.
class ZipUtil {
public:
    static void Unzip(const std::string& zipFilePath, const std::string& location);
    static void Zip(const std::string& zipFileName, const std::vector<std::string>& files);
    static std::vector<std::string> ZipDirectoryContents(const std::string& zipFileName, const std::string& directoryPath);
};
