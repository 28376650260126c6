#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Where the game's content (scenes, templates, levels, pictures) is read
// from. A file is looked for under the folder the host was given with
// --content-dir (a level maker's copied and edited folder), then in content/
// beside the binary, then in the source tree the binary was built from; the
// first that has it wins.
class ContentPaths {
public:
    // Limits on what one content file may be, so a broken or hostile file
    // costs an error line, not the game's memory.
    static constexpr size_t kMaxJsonBytes = 16u << 20;     // a scene, template or level file
    static constexpr size_t kMaxPictureBytes = 64u << 20;  // a PNG picture

    // The first existing file or folder for a path relative to content/;
    // empty when none has it, or when the path would leave the content
    // folder, also through a symbolic link (logged).
    static std::filesystem::path Find(std::string_view relative);

    // True when `path`, with every link in it resolved, lies inside `root`.
    static bool Contains(const std::filesystem::path& root, const std::filesystem::path& path);

    // Reads a whole content file. Only regular files are read (a pipe or a
    // device would block or never end) and only up to `maxBytes`; on failure
    // `error` says why, for a message that names the file.
    static bool ReadFile(const std::filesystem::path& file, size_t maxBytes, std::string& out, std::string& error);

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
