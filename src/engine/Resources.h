#pragma once
// Packaged resources: text found by name under <assets>/resources ("WordGameBoardFiles/Animals_1"
// is the file assets/resources/WordGameBoardFiles/Animals_1), and asset paths for pictures, fonts
// and sounds. Names that would leave the folder (an absolute path, a ".." part, a backslash, a NUL)
// are refused.
//
// A folder of resources may also come packed into one bundle file beside it,
// <assets>/resources/<folder>.bundle (the web build packs the board files so: one file to load
// instead of a thousand): its resources are then read from the bundle, which is read whole on the
// first look into that folder. The format: the line "letterloom-bundle 1", one line
// "<name><TAB><bytes>" per resource, an empty line, then the resources' bytes one after another in
// the listed order, nothing after them. A bundle that does not read is logged and the folder's files
// are read instead.
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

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

    static constexpr const char* kBundleSuffix = ".bundle";
    struct Bundle {
        std::string bytes;
        std::unordered_map<std::string, std::pair<size_t, size_t>> entries;  // name -> offset, size
    };
    // A bundle's bytes read into their entries; none (with the reason in *why) unless they are
    // exactly as the format says.
    static std::optional<Bundle> ReadBundle(std::string bytes, std::string* why = nullptr);
};

}  // namespace engine
