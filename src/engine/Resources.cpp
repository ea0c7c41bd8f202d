#include "engine/Resources.h"

#include "engine/Files.h"

namespace engine {
namespace {
std::string& Root() {
    static std::string root = "assets";
    return root;
}
}  // namespace

void Resources::SetAssetsRoot(const std::string& dir) {
    Root() = dir;
}
const std::string& Resources::AssetsRoot() {
    return Root();
}

bool Resources::IsSafeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos || name.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string Resources::AssetPath(const std::string& relative) {
    if (!IsSafeName(relative)) return "";
    return Root() + "/" + relative;
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    if (!IsSafeName(name)) return std::nullopt;
    return ReadTextFile(Root() + "/resources/" + name);
}

std::optional<std::string> Resources::LoadText(const std::string& name, size_t maxBytes, bool* tooLarge) {
    if (!IsSafeName(name)) return std::nullopt;
    return ReadTextFile(Root() + "/resources/" + name, maxBytes, tooLarge);
}

}  // namespace engine
