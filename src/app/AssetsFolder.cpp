/*
 * Finds the game's data by looking for scene.json at a fixed place relative to the executable, and
 * falls back to the source tree. RunningExecutable supplies the path that Default starts from.
 */
#include "app/AssetsFolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace QuillmoorGames::WordGame {

std::string AssetsFolder::RunningExecutable() {
#ifdef __linux__
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) return self.string();
#endif
    return {};
}

std::string AssetsFolder::Default(const std::string& executable, const std::string& installedRelative,
                                  const std::string& sourceTree) {
    if (executable.empty() || installedRelative.empty()) return sourceTree;
    fs::path installed = (fs::path(executable).parent_path() / installedRelative).lexically_normal();
    std::error_code error;
    if (!fs::is_regular_file(installed / "scene.json", error)) return sourceTree;
    std::string folder = installed.string();
    // A relative path that ends in a slash keeps it through normalisation; it is dropped here,
    // except for the root itself.
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace QuillmoorGames::WordGame
