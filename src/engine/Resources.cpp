/*
 * Turns resource names into text by looking first in the folder's bundle and then among the loose
 * files below the assets root. The root and the bundle cache are shared static state, and changing
 * the root empties the cache. LoadText checks the name, and BundleOf reads and parses a folder's
 * bundle once through ReadBundle. Later loads from that folder copy their slice out of the bytes
 * held in memory.
 */
#include "engine/Resources.h"

#include <map>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {

std::string& Root() {
    static std::string root = "assets";
    return root;
}

using Bundle = Resources::Bundle;

// The bundles looked up so far, by folder; none where a folder has no (readable) bundle.
std::map<std::string, std::optional<Bundle>>& Bundles() {
    static std::map<std::string, std::optional<Bundle>> bundles;
    return bundles;
}

constexpr size_t kMaxBundleBytes = size_t(64) << 20;

// try_emplace stores an empty result before the disk is touched, so a missing or rejected bundle
// is remembered too, and neither the lookup nor the warning repeats until SetAssetsRoot. The
// returned pointer survives later insertions, since map nodes do not move, but not the clearing of
// the cache.
const Bundle* BundleOf(const std::string& folder) {
    auto [it, added] = Bundles().try_emplace(folder);
    if (!added) return it->second ? &*it->second : nullptr;
    const std::string path = Root() + "/resources/" + folder + Resources::kBundleSuffix;
    if (!FileExists(path)) return nullptr;
    bool tooLarge = false;
    std::optional<std::string> bytes = ReadTextFile(path, kMaxBundleBytes, &tooLarge);
    std::string why;
    if (bytes) it->second = Resources::ReadBundle(std::move(*bytes), &why);
    if (!it->second)
        Log::Warning("The resource bundle " + path + " cannot be read (" +
                     (bytes      ? why
                      : tooLarge ? "too large"
                                 : "unreadable") +
                     "); its folder's files are read instead.");
    return it->second ? &*it->second : nullptr;
}

}  // namespace

void Resources::SetAssetsRoot(const std::string& dir) {
    Root() = dir;
    Bundles().clear();
}
const std::string& Resources::AssetsRoot() {
    return Root();
}

bool Resources::IsSafeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos || name.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    // The bound includes name.size() so that a trailing slash yields an empty last part: "a/"
    // gives "a", then "" at position 2, and is refused.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Checks only the name; a path comes back whether or not a file exists there.
std::string Resources::AssetPath(const std::string& relative) {
    if (!IsSafeName(relative)) return "";
    return Root() + "/" + relative;
}

std::optional<Resources::Bundle> Resources::ReadBundle(std::string bytes, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return std::nullopt;
    };
    static const std::string kMagic = "letterloom-bundle 1\n";
    if (bytes.compare(0, kMagic.size(), kMagic) != 0) return fail("no bundle header");
    Bundle bundle;
    size_t at = kMagic.size(), offset = 0;
    std::vector<std::pair<std::string, size_t>> listed;
    while (true) {
        const size_t end = bytes.find('\n', at);
        if (end == std::string::npos) return fail("the list of resources does not end");
        if (end == at) {
            at = end + 1;
            break;
        }
        const std::string line = bytes.substr(at, end - at);
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) return fail("a malformed entry");
        size_t size = 0;
        for (size_t i = tab + 1; i < line.size(); ++i) {
            // Testing the size before each further digit keeps the multiplication from
            // overflowing.
            if (line[i] < '0' || line[i] > '9' || size > kMaxBundleBytes) return fail("a malformed size");
            size = size * 10 + size_t(line[i] - '0');
        }
        listed.emplace_back(line.substr(0, tab), size);
        at = end + 1;
    }
    for (const auto& [name, size] : listed) {
        // at + offset never exceeds bytes.size() here, so the subtraction cannot wrap, whereas
        // adding a huge size to the offset could.
        if (size > bytes.size() - at - offset) return fail("a resource runs past the end");
        // Offsets count from the start of the whole bundle, header included. With entries A of 3
        // bytes and B of 2, the list ends at byte 29, so A is (29, 3), B is (32, 2) and the total
        // must be 34.
        if (!bundle.entries.emplace(name, std::make_pair(at + offset, size)).second)
            return fail("a name twice");
        offset += size;
    }
    if (at + offset != bytes.size()) return fail("bytes beyond the listed resources");
    bundle.bytes = std::move(bytes);
    return bundle;
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    return LoadText(name, kDefaultMaxReadBytes, nullptr);
}

std::optional<std::string> Resources::LoadText(const std::string& name, size_t maxBytes, bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    if (!IsSafeName(name)) return std::nullopt;
    // Only the first slash splits: "a/b/c" is entry "b/c" of bundle "a". A name without a slash,
    // or one its bundle does not list, is read as a file.
    const size_t slash = name.find('/');
    if (slash != std::string::npos)
        if (const Bundle* bundle = BundleOf(name.substr(0, slash))) {
            auto it = bundle->entries.find(name.substr(slash + 1));
            if (it != bundle->entries.end()) {
                // An oversized entry ends the load here, without trying a loose file of the same
                // name.
                if (it->second.second > maxBytes) {
                    if (tooLarge) *tooLarge = true;
                    return std::nullopt;
                }
                return bundle->bytes.substr(it->second.first, it->second.second);
            }
        }
    return ReadTextFile(Root() + "/resources/" + name, maxBytes, tooLarge);
}

}  // namespace engine
