/*
 * Reads the "ui", "sound" and "links" sections of the scene JSON into a UISettings. Parse
 * describes each section as a table that pairs a key with a Reader, which checks one value and
 * writes it through a reference; SectionReader walks the JSON object and looks its keys up in that
 * table. The readers write into a working copy, and problems pile up in the caller's vector
 * instead of stopping at the first. Only when no line was added does the copy replace `out`.
 */
#include "ui/UISettings.h"

#include <functional>
#include <nlohmann/json.hpp>

namespace QuillmoorGames::WordGame {
namespace {

using nlohmann::json;

// A field reader: checks the value and stores it, or sets `problem`.
using Reader = std::function<bool(const json&, std::string& problem)>;
struct Field {
    // Borrowed, not copied, so the text must outlive the row: literals do, and so do the strings
    // of SoundNames(), which are static.
    const char* key;
    Reader read;
};

// `maximum` lies far beyond any real value: past it a typing slip would cost huge textures or waits.
Reader Number(float& target, float minimum, bool strict, float maximum) {
    // The lambda holds a reference, so `target` must still exist at the same address when the
    // reader runs.
    return [&target, minimum, strict, maximum](const json& v, std::string& problem) {
        if (!v.is_number()) {
            problem = "expected a number";
            return false;
        }
        double d = v.get<double>();
        // Written as !(d > minimum) rather than d <= minimum so that a NaN fails too. With a
        // minimum of 0, a strict reader refuses 0 (a font size) while the other accepts it (an
        // animation speed).
        if (strict ? !(d > minimum) : !(d >= minimum)) {
            problem = std::string("expected a number ") + (strict ? "greater than " : "of at least ") +
                      std::to_string(int(minimum));
            return false;
        }
        if (!(d <= maximum)) {
            problem = "expected a number of at most " + std::to_string(int(maximum));
            return false;
        }
        target = float(d);
        return true;
    };
}

Reader Integer(int& target, int minimum) {
    return [&target, minimum](const json& v, std::string& problem) {
        // The type test comes first because get would throw on a text; it also refuses 7.0, which
        // the JSON library stores as a float. The upper limit keeps the conversion to int below
        // from overflowing.
        if (!v.is_number_integer() || v.get<long long>() < minimum || v.get<long long>() > 1000000) {
            problem = "expected a whole number of at least " + std::to_string(minimum);
            return false;
        }
        target = int(v.get<long long>());
        return true;
    };
}

Reader Colour(engine::Color& target) {
    return [&target](const json& v, std::string& problem) {
        engine::Color c;
        // is_string guards get_ref, which throws on another type. Decoding goes into `c` first, so
        // a bad text leaves `target` as it was.
        if (!v.is_string() || !engine::Color::FromHex(v.get_ref<const std::string&>().c_str(), c)) {
            problem = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
            return false;
        }
        target = c;
        return true;
    };
}

// A link must be empty or an address the platform will open.
Reader Link(std::string& target, bool allowEmpty) {
    return [&target, allowEmpty](const json& v, std::string& problem) {
        if (!v.is_string()) {
            problem = "expected a text";
            return false;
        }
        const std::string s = v.get<std::string>();
        const bool web = s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
        const bool store = s.rfind("market://", 0) == 0 || s.rfind("itms-apps://", 0) == 0;
        if (s.empty() ? !allowEmpty : !(web || store)) {
            problem = allowEmpty ? "expected an http, https or store link, or \"\""
                                 : "expected an http, https or store link";
            return false;
        }
        target = s;
        return true;
    };
}

// A relative asset path: no absolute path, no "..", no backslash.
Reader AssetPath(std::string& target) {
    return [&target](const json& v, std::string& problem) {
        if (!v.is_string()) {
            problem = "expected a text";
            return false;
        }
        const std::string s = v.get<std::string>();
        // An empty path passes and means no clip. ".." is refused anywhere in the text, so
        // "a..b.ogg" fails too, not just a step to the parent folder.
        if (!s.empty() &&
            (s[0] == '/' || s.find("..") != std::string::npos || s.find('\\') != std::string::npos)) {
            problem = "expected a path inside the assets folder";
            return false;
        }
        target = s;
        return true;
    };
}

// Checks one JSON object against a table of fields. It holds the caller's error vector by
// reference and must not outlive it. Read changes no member of its own, so a nested handler may
// call it again on the same reader.
class SectionReader {
  public:
    SectionReader(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    void Fail(const std::string& path, const std::string& problem) {
        errors_.push_back(file_ + ": " + path + ": " + problem);
    }

    // Reads the object at `path` (may be absent when `optional`), its keys from `fields`; nested
    // objects are handled by `nested` (key -> reader of the sub-object).
    void Read(
        const json* object, const std::string& path, const std::vector<Field>& fields,
        const std::map<std::string, std::function<void(const json&, const std::string&)>>& nested = {}) {
        // A missing section arrives here as a null pointer and is fine; a section written as JSON
        // null does not, and fails the next test.
        if (!object) return;
        if (!object->is_object()) {
            Fail(path, "expected an object");
            return;
        }
        // Loops over the JSON's keys, not the table's: that is how a misspelt key is found, and
        // why an absent one leaves its target alone. A problem doesn't end the loop, so one pass
        // reports them all.
        for (auto it = object->begin(); it != object->end(); ++it) {
            const std::string childPath = path + "." + it.key();
            auto sub = nested.find(it.key());
            if (sub != nested.end()) {
                if (!it->is_object())
                    Fail(childPath, "expected an object");
                else
                    sub->second(*it, childPath);
                continue;
            }
            const Field* field = nullptr;
            for (const Field& f : fields)
                if (it.key() == f.key) field = &f;
            if (!field) {
                Fail(childPath, "unknown field");
                continue;
            }
            std::string problem;
            if (!field->read(*it, problem)) Fail(childPath, problem);
        }
    }

  private:
    std::string file_;
    std::vector<std::string>& errors_;
};

// The result points into `parent` and is valid only as long as that is; null means the key is
// absent.
const json* Find(const json& parent, const char* key) {
    auto it = parent.find(key);
    return it == parent.end() ? nullptr : &*it;
}

}  // namespace

const std::vector<std::string>& UISettings::SoundNames() {
    static const std::vector<std::string> names = {"PlayingMusic", "button",       "Hintuse",
                                                   "AddHint",      "SelectLetter", "DeSelectLetter",
                                                   "WordDone",     "LvlDone",      "Lock"};
    return names;
}

bool UISettings::Parse(const json& scene, const std::string& fileName, UISettings& out,
                       std::vector<std::string>& errors) {
    // The caller's vector may already hold lines from elsewhere, so only those added from here on
    // decide the result.
    const size_t before = errors.size();
    if (!scene.is_object()) {
        errors.push_back(fileName + ": expected a JSON object at the top level");
        return false;
    }
    // Starts from the caller's values: a key the scene omits keeps what `out` held, which need not
    // be the built-in default.
    UISettings s = out;
    SectionReader reader(fileName, errors);
    auto& c = s.colours;
    auto& f = s.fontSizes;

    reader.Read(Find(scene, "ui"), "ui",
                {{"animationSpeed", Number(s.animationSpeed, 0, false, 10000)},
                 {"bannerHeight", Number(s.bannerHeight, 0, false, 1000)}},
                {{"colours",
                  [&](const json& o, const std::string& path) {
                      reader.Read(&o, path,
                                  {{"backgroundTop", Colour(c.backgroundTop)},
                                   {"backgroundBottom", Colour(c.backgroundBottom)},
                                   {"text", Colour(c.text)},
                                   {"textMuted", Colour(c.textMuted)},
                                   {"textDark", Colour(c.textDark)},
                                   {"card", Colour(c.card)},
                                   {"primary", Colour(c.primary)},
                                   {"primaryText", Colour(c.primaryText)},
                                   {"primaryDark", Colour(c.primaryDark)},
                                   {"accent", Colour(c.accent)},
                                   {"accentText", Colour(c.accentText)},
                                   {"gold", Colour(c.gold)},
                                   {"ringTrack", Colour(c.ringTrack)},
                                   {"completed", Colour(c.completed)},
                                   {"locked", Colour(c.locked)},
                                   {"lockedCard", Colour(c.lockedCard)},
                                   {"banner", Colour(c.banner)},
                                   {"dim", Colour(c.dim)},
                                   {"switchOn", Colour(c.switchOn)}});
                  }},
                 {"fontSizes", [&](const json& o, const std::string& path) {
                      reader.Read(&o, path,
                                  {{"title", Number(f.title, 0, true, 1000)},
                                   {"heading", Number(f.heading, 0, true, 1000)},
                                   {"button", Number(f.button, 0, true, 1000)},
                                   {"row", Number(f.row, 0, true, 1000)},
                                   {"small", Number(f.small, 0, true, 1000)},
                                   {"percent", Number(f.percent, 0, true, 1000)},
                                   {"selectedWord", Number(f.selectedWord, 0, true, 1000)}});
                  }}});

    std::vector<Field> clipFields;
    // The readers bind to entries of this map, and clips[name] creates the missing ones. Inserting
    // into a std::map doesn't move existing entries, so the earlier references hold while the loop
    // goes on.
    std::map<std::string, std::string> clips = s.clips;
    for (const std::string& name : SoundNames()) clipFields.push_back({name.c_str(), AssetPath(clips[name])});
    reader.Read(
        Find(scene, "sound"), "sound", {{"maxSimultaneousSounds", Integer(s.maxSimultaneousSounds, 1)}},
        {{"clips", [&](const json& o, const std::string& path) { reader.Read(&o, path, clipFields); }}});
    s.clips = clips;

    reader.Read(Find(scene, "links"), "links",
                {{"privacyPolicy", Link(s.privacyPolicy, true)},
                 {"iosReviewPrefix", Link(s.iosReviewPrefix, true)},
                 {"androidDetailsPrefix", Link(s.androidDetailsPrefix, true)},
                 {"webDetailsPrefix", Link(s.webDetailsPrefix, true)},
                 {"moreGames", Link(s.moreGames, true)},
                 {"configUrl", Link(s.configUrl, true)}});

    // On failure `s` is dropped with everything read into it. On success a clip given as "" is
    // erased below, so an empty text removes a clip that `out` had before.
    if (errors.size() != before) return false;
    // Sounds not named keep no clip; drop the empty entries the readers made.
    for (auto it = s.clips.begin(); it != s.clips.end();)
        it = it->second.empty() ? s.clips.erase(it) : std::next(it);
    out = s;
    return true;
}

}  // namespace QuillmoorGames::WordGame
