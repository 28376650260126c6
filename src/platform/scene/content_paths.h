#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Where the game's content (scenes, templates, levels, pictures) is read
// from. A file is looked for in content/ beside the binary, then in the
// source tree the binary was built from, then under the folder the host was
// given with --content-dir; the first that has it wins.
class ContentPaths {
public:
    // The first existing file or folder for a path relative to content/;
    // empty when none has it, or when the path would leave the content folder.
    static std::filesystem::path Find(std::string_view relative);

    // The content folders that exist, in search order.
    static std::vector<std::filesystem::path> Roots();

    // The folder the host was given with --content-dir (empty: none).
    static void SetExtraRoot(std::filesystem::path root);
    static const std::filesystem::path& extraRoot();

    // A path inside content as it is named in messages ("content/scenes/boot.json").
    static std::string Describe(const std::filesystem::path& file);

    // True for plain relative paths that stay inside the folder they are
    // joined to: no absolute paths, no "..", no empty names.
    static bool IsSafeRelative(std::string_view relative);
};
