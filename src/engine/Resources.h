#pragma once
// Packaged resources: text found by name under <assets>/resources ("WordGameBoardFiles/Animals_1"
// is the file assets/resources/WordGameBoardFiles/Animals_1), and asset paths for pictures, fonts
// and sounds. Names that would leave the folder (an absolute path, a ".." part, a backslash, a NUL)
// are refused.
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

class Resources {
  public:
    static void SetAssetsRoot(const std::string& dir);
    static const std::string& AssetsRoot();
    // The text of a resource, or none when it does not exist, is not a regular file, is larger than
    // kDefaultMaxReadBytes (Files.h) or the name is refused.
    static std::optional<std::string> LoadText(const std::string& name);
    // The same, reading at most `maxBytes`: a bigger resource gives none with *tooLarge set.
    static std::optional<std::string> LoadText(const std::string& name, size_t maxBytes, bool* tooLarge);
    static bool IsSafeName(const std::string& name);
    // Full path of an asset (relative to the assets folder); empty when the name is refused.
    static std::string AssetPath(const std::string& relative);
};

}  // namespace engine
