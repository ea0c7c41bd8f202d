/*
 * Applies the daily streak rules and carries the player's record to and from its JSON file. The
 * streak is worked out on whole day numbers, so the stored yyyyMMdd text is converted before it is
 * compared. Load passes the file's text to FromJson, where FieldReader checks single fields and
 * ReadMap does the same for keyed entries. They share one error string, and once it holds a reason
 * the remaining field reads do nothing. Load answers an unusable file by trying to move it aside
 * and returning fresh stats, while Save writes what ToJson produces.
 */
#include "core/PlayerStats.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"

namespace QuillmoorGames::WordGame {
namespace {

using nlohmann::json;

// The time of day is dropped first, so two moments of the same day give the same number and
// neighbouring days differ by one.
int64_t DayNumber(engine::DateTime day) {
    return day.Date().Milliseconds() / engine::DateTime::kMsPerDay;
}

std::optional<int64_t> DayNumberOf(const std::string& ymd) {
    engine::DateTime day;
    if (!engine::DateTime::TryParseYmd(ymd, day)) return std::nullopt;
    return DayNumber(day);
}

// An empty text passes, because all_of holds when there are no characters.
bool ValidMarks(const std::string& marks) {
    // A board has at most 32 x 32 letters, so never more words than that.
    if (marks.size() > 1024) return false;
    return std::all_of(marks.begin(), marks.end(), [](char c) {
        return c == PlayerStats::kUnfound || c == PlayerStats::kUnfoundAfterAnotherPath ||
               c == PlayerStats::kClean || c == PlayerStats::kAfterAnotherPath || c == PlayerStats::kHinted;
    });
}

// Board ids and category names as the catalogue makes them: short, printable, no quotes.
bool ValidKey(const std::string& key) {
    // Taking each byte as unsigned matters: the bytes of non-ASCII UTF-8 letters are 0x80 and up,
    // and as signed chars they would be negative and fail the first test. The limit of 200 counts
    // bytes, not letters.
    return !key.empty() && key.size() <= 200 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return c >= 0x20 && c != 0x7f && c != '"' && c != '\\';
    });
}

// Reads the fields of one object with their ranges; the first problem is kept.
class FieldReader {
  public:
    // Keeps references to the object and the error text, so both must outlive the reader. The
    // error must start out empty, because Ok judges by that alone.
    FieldReader(const json& object, std::string where, std::string& error)
        : object_(object), where_(std::move(where)), error_(error) {}

    // An absent key or a refused value leaves `out` as it was. The default maximum of 1000000000
    // fits int32_t, so the conversion to T loses nothing; a larger maximum may need a wider T.
    template <class T>
    void Count(const char* key, T& out, int64_t maximum = PlayerStats::kMaxCount) {
        const json* value = Find(key);
        if (!value) return;
        if (!value->is_number_integer()) return Fail(key, "is not a whole number");
        // The JSON library stores non-negative numbers it parses as unsigned. Clamping those above
        // INT64_MAX avoids a wrap to a negative value, and with the default maximum they are then
        // refused as out of range.
        const int64_t v = value->is_number_unsigned()
                              ? int64_t(std::min<uint64_t>(value->get<uint64_t>(), uint64_t(INT64_MAX)))
                              : value->get<int64_t>();
        if (v < 0 || v > maximum) return Fail(key, "is out of range");
        out = T(v);
    }
    void Seconds(const char* key, double& out) {
        const json* value = Find(key);
        if (!value) return;
        if (!value->is_number()) return Fail(key, "is not a number");
        const double v = value->get<double>();
        if (!std::isfinite(v) || v < 0 || v > PlayerStats::kMaxSeconds) return Fail(key, "is out of range");
        out = v;
    }
    // An absent key passes even when allowEmpty is false, so a caller that needs a day must check
    // for an empty result itself.
    void Day(const char* key, std::string& out, bool allowEmpty) {
        const json* value = Find(key);
        if (!value) return;
        if (!value->is_string()) return Fail(key, "is not a text");
        const std::string day = value->get<std::string>();
        if (!(allowEmpty && day.empty()) && !DayNumberOf(day)) return Fail(key, "is not a yyyyMMdd date");
        out = day;
    }
    void Marks(const char* key, std::string& out) {
        const json* value = Find(key);
        if (!value) return;
        if (!value->is_string() || !ValidMarks(value->get<std::string>()))
            return Fail(key, "is not word marks");
        out = value->get<std::string>();
    }
    // Null means either an absent key or a failure, so the caller has to ask Ok before treating it
    // as absent.
    const json* Object(const char* key) {
        const json* value = Find(key);
        if (value && !value->is_object()) {
            Fail(key, "is not an object");
            return nullptr;
        }
        return value;
    }
    bool Ok() const { return error_.empty(); }

  private:
    // The typed reads all start here, so after the first error they find nothing and leave their
    // fields alone.
    const json* Find(const char* key) {
        if (!Ok()) return nullptr;
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    void Fail(const char* key, const char* why) {
        // Reads, for example, as attempts["a"]: "hints" is out of range.
        if (Ok()) error_ = where_ + "\"" + key + "\" " + why;
    }

    const json& object_;
    std::string where_;
    std::string& error_;
};

// An absent object counts as success and leaves `out` untouched. After a failure, entries read
// earlier stay in `out`; FromJson then drops the whole record.
template <class Entry, class ReadEntry>
bool ReadMap(const json* object, const char* name, std::map<std::string, Entry>& out, std::string& error,
             ReadEntry readEntry) {
    if (!object) return true;
    // Checked before an entry is copied: 4096 entries pass, 4097 do not.
    if (object->size() > PlayerStats::kMaxEntries) {
        error = std::string("\"") + name + "\" holds more than " + std::to_string(PlayerStats::kMaxEntries) +
                " entries";
        return false;
    }
    for (auto it = object->begin(); it != object->end(); ++it) {
        if (!ValidKey(it.key()) || !it.value().is_object()) {
            error = std::string("\"") + name + "\" holds an entry that is not a named object";
            return false;
        }
        Entry entry;
        // Each entry gets its own reader, so messages name the entry, but the error string is
        // shared and stops the loop at the first bad field.
        FieldReader fields(it.value(), std::string(name) + "[\"" + it.key() + "\"]: ", error);
        readEntry(fields, entry);
        if (!fields.Ok()) return false;
        out.emplace(it.key(), std::move(entry));
    }
    return true;
}

}  // namespace

int32_t PlayerStats::CountDailySolved(engine::DateTime today) {
    // The total rises before the dates are compared, so a second solve on the same day, or one on
    // an earlier day, still counts here. It stops at kMaxCount, which FromJson accepts.
    dailySolved = int32_t(std::min<int64_t>(int64_t(dailySolved) + 1, kMaxCount));
    const int64_t day = DayNumber(today);
    const std::optional<int64_t> last = DayNumberOf(lastDailyDay);
    if (last && day < *last) return currentStreak;  // the clock went back: nothing to carry on from
    // With last day 100 and a streak of 4, day 101 gives 5 and day 102 gives 1. Day 100 again
    // matches neither branch and keeps 4, unless the streak is 0, which becomes 1.
    if (!last || day > *last + 1 || currentStreak <= 0)
        currentStreak = 1;
    else if (day == *last + 1)
        currentStreak = int32_t(std::min<int64_t>(int64_t(currentStreak) + 1, kMaxCount));
    lastDailyDay = today.Date().ToYmd();
    // Keeps bestStreak at or above currentStreak, which FromJson demands of a file.
    bestStreak = std::max(bestStreak, currentStreak);
    return currentStreak;
}

int32_t PlayerStats::StreakOn(engine::DateTime today) const {
    const std::optional<int64_t> last = DayNumberOf(lastDailyDay);
    if (!last) return 0;
    // With last day 100, days up to 101 show the stored streak, because day 101's puzzle may still
    // be solved; day 102 shows 0. Nothing is changed here: the stored streak stays until
    // CountDailySolved restarts it.
    return DayNumber(today) <= *last + 1 ? currentStreak : 0;
}

std::string PlayerStats::ToJson() const {
    // Starts as an explicit object so that an empty map is written as {}. A default json value is
    // null, which FromJson would refuse as not an object.
    json attemptsJson = json::object();
    for (const auto& [id, a] : attempts)
        attemptsJson[id] = {
            {"seconds", a.seconds}, {"hints", a.hints}, {"anotherPaths", a.anotherPaths}, {"marks", a.marks}};
    json categoriesJson = json::object();
    for (const auto& [name, t] : categories)
        categoriesJson[name] = {{"seconds", t.seconds}, {"hints", t.hints}, {"levels", t.levels}};
    json out = {{"version", 1},
                {"dailySolved", dailySolved},
                {"currentStreak", currentStreak},
                {"bestStreak", bestStreak},
                {"lastDailyDay", lastDailyDay},
                {"hintsSpent", hintsSpent},
                {"wordsFound", wordsFound},
                {"attempts", attemptsJson},
                {"categories", categoriesJson}};
    // Left out when there is no daily result; FromJson reads the absent key back as none.
    if (lastDaily)
        out["lastDaily"] = {{"day", lastDaily->day},     {"seconds", lastDaily->seconds},
                            {"hints", lastDaily->hints}, {"anotherPaths", lastDaily->anotherPaths},
                            {"marks", lastDaily->marks}, {"streak", lastDaily->streak}};
    return out.dump() + "\n";
}

std::optional<PlayerStats> PlayerStats::FromJson(const std::string& text, std::string& error) {
    error.clear();
    // The last argument turns exceptions off, so malformed text yields a discarded value to test
    // for.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "it is not JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "it does not hold a JSON object";
        return std::nullopt;
    }
    auto version = root.find("version");
    // The kind is tested before get, which would throw on a text.
    if (version == root.end() || !version->is_number_integer() || version->get<int64_t>() != 1) {
        error = "it is not version 1 of the stats file";
        return std::nullopt;
    }
    PlayerStats stats;
    FieldReader top(root, "", error);
    top.Count("dailySolved", stats.dailySolved);
    top.Count("currentStreak", stats.currentStreak);
    top.Count("bestStreak", stats.bestStreak);
    top.Day("lastDailyDay", stats.lastDailyDay, true);
    top.Count("hintsSpent", stats.hintsSpent);
    top.Count("wordsFound", stats.wordsFound);
    // These pointers lead into `root`, which stays alive until the function returns.
    const json* attempts = top.Object("attempts");
    const json* categories = top.Object("categories");
    const json* lastDaily = top.Object("lastDaily");
    // Must come before the pointers are used, since a section of the wrong kind also gives null
    // and would pass for an absent one.
    if (!top.Ok()) return std::nullopt;
    if (!ReadMap(attempts, "attempts", stats.attempts, error, [](FieldReader& f, Attempt& a) {
            f.Seconds("seconds", a.seconds);
            f.Count("hints", a.hints);
            f.Count("anotherPaths", a.anotherPaths);
            f.Marks("marks", a.marks);
        }))
        return std::nullopt;
    if (!ReadMap(categories, "categories", stats.categories, error, [](FieldReader& f, Totals& t) {
            f.Seconds("seconds", t.seconds);
            f.Count("hints", t.hints);
            f.Count("levels", t.levels);
        }))
        return std::nullopt;
    if (lastDaily) {
        DailyResult result;
        FieldReader f(*lastDaily, "lastDaily: ", error);
        f.Day("day", result.day, false);
        f.Seconds("seconds", result.seconds);
        f.Count("hints", result.hints);
        f.Count("anotherPaths", result.anotherPaths);
        f.Marks("marks", result.marks);
        f.Count("streak", result.streak);
        if (!f.Ok()) return std::nullopt;
        // Day leaves the field empty when the key is absent, so a result without a day is caught
        // here.
        if (result.day.empty()) {
            error = "lastDaily: \"day\" is missing";
            return std::nullopt;
        }
        stats.lastDaily = result;
    }
    // A best streak is never below the current one; a file saying so was not written by the game.
    if (stats.bestStreak < stats.currentStreak) {
        error = "\"bestStreak\" is below \"currentStreak\"";
        return std::nullopt;
    }
    return stats;
}

// An empty folder becomes ".", since a bare "/stats.json" would point at the root directory.
std::string PlayerStats::PathIn(const std::string& folder) {
    return (folder.empty() ? std::string(".") : folder) + "/" + kFileName;
}

PlayerStats PlayerStats::Load(const std::string& path) {
    if (!engine::FileExists(path)) return {};
    bool tooLarge = false;
    // The size limit is passed to the read itself, and tooLarge lets the log tell an oversized
    // file from an unreadable one.
    std::optional<std::string> text = engine::ReadTextFile(path, kMaxFileBytes, &tooLarge);
    std::string reason;
    std::optional<PlayerStats> stats;
    if (tooLarge)
        reason = "it is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    else if (!text)
        reason = "it cannot be read";
    else
        stats = FromJson(*text, reason);
    if (stats) return *stats;
    const std::string aside = engine::CorruptCopyPath(path);
    std::error_code failure;
    // With an error_code the rename reports failure instead of throwing, so fresh stats are
    // returned whether or not the move works.
    std::filesystem::rename(path, aside, failure);
    if (failure)
        engine::Log::Error("[PlayerStats] The stats file " + path + " cannot be used (" + reason +
                           ") and could not be moved aside (" + failure.message() +
                           "); the stats start over and the next change replaces it.");
    else
        engine::Log::Error("[PlayerStats] The stats file " + path + " cannot be used (" + reason +
                           "); it was moved to " + aside + " and the stats start over.");
    return {};
}

bool PlayerStats::Save(const std::string& path, std::string* error) const {
    // ToJson builds the complete text before the write begins.
    return engine::WriteTextFileAtomic(path, ToJson(), error);
}

}  // namespace QuillmoorGames::WordGame
