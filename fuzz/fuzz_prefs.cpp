// The preference file: its contents are arbitrary bytes; the store is opened on it, the game's keys
// are read, one value is set (which rewrites the file) and the store is opened again.
//
// Properties: opening never throws; a file that cannot be read as preferences is moved aside with
// its bytes intact and the store starts empty; and rewriting the file keeps every value the store
// had read (values that do not fit an int or a float are left out when reading).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/Files.h"
#include "engine/Prefs.h"

using fuzzsupport::Escaped;

namespace {

constexpr const char* kProbeKey = "fuzz.probe";
constexpr const char* kMissing = "\x01(missing)";

bool SameFloat(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const std::filesystem::path folder = fuzzsupport::ScratchFolder() / "prefs";
    static const std::string path = (folder / "prefs.json").string();
    std::filesystem::create_directories(folder);
    fuzzsupport::EmptyFolder(folder);
    fuzzsupport::WriteFile(path, text);

    engine::Prefs prefs(path);
    for (const char* key : {"MutePreference", "MusicPreference", "IsCanShow"}) {
        (void)prefs.GetString(key, "true");
        (void)prefs.GetInt(key, 1);
        (void)prefs.GetFloat(key, 1.0f);
    }

    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        std::optional<std::string> aside = engine::ReadTextFile(path + ".corrupt");
        FUZZ_CHECK(aside && *aside == text, "an unreadable preference file was not kept: " + Escaped(text));
        FUZZ_CHECK(!engine::FileExists(path), "an unreadable preference file was left in place");
        for (auto it = doc.begin(); doc.is_object() && it != doc.end(); ++it)
            FUZZ_CHECK(!prefs.HasKey(it.key()), "a value of an unreadable file was kept");
        return 0;
    }

    prefs.SetString(kProbeKey, "x");
    engine::Prefs reopened(path);
    FUZZ_CHECK(reopened.GetString(kProbeKey) == "x", "a value set was not written");
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        if (key == kProbeKey) continue;
        FUZZ_CHECK(reopened.HasKey(key) == prefs.HasKey(key) || !std::isfinite(prefs.GetFloat(key)),
                   "rewriting the file lost or made up the key " + Escaped(key) + " of: " + Escaped(text));
        FUZZ_CHECK(reopened.GetString(key, kMissing) == prefs.GetString(key, kMissing),
                   "rewriting the file changed the text under " + Escaped(key));
        FUZZ_CHECK(reopened.GetInt(key, -7) == prefs.GetInt(key, -7),
                   "rewriting the file changed the integer under " + Escaped(key));
        const float before = prefs.GetFloat(key, -7.5f);
        if (std::isfinite(before))
            FUZZ_CHECK(SameFloat(reopened.GetFloat(key, -7.5f), before),
                       "rewriting the file changed the number under " + Escaped(key));
    }
    return 0;
}
