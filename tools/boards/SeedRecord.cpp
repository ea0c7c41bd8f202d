/*
 * Keeps a map from board id to the seed, step budget and words behind that board, and moves it
 * between memory and a JSON file. Load checks each entry before storing it, and Save writes the
 * whole map back through a temporary file. Lookups, changes and pruning in between touch memory
 * only, so they are lost unless Save follows.
 */
#include "SeedRecord.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/WordBoard.h"
#include "engine/Files.h"

namespace QuillmoorGames::WordGame {

bool SeedRecord::Load(const std::string& path, std::string& error) {
    // Cleared first, so that a missing file gives an empty record and not the entries of an
    // earlier load. An error further down leaves the entries read before it, so the contents count
    // only after a true result.
    entries_.clear();
    const engine::FileText text = engine::ReadFileText(path, engine::kDefaultMaxReadBytes);
    if (text.status == engine::FileText::Status::Missing) return true;
    if (!text.Ok()) {
        error = path + ": cannot be read (" + text.problem + ")";
        return false;
    }
    const nlohmann::json root = nlohmann::json::parse(text.text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = path + ": expected a JSON object of board ids";
        return false;
    }
    for (const auto& [id, value] : root.items()) {
        const std::string at = path + ": " + id;
        if (!value.is_object() || !value.contains("seed") || !value["seed"].is_number_integer() ||
            !value.contains("words") || !value["words"].is_array()) {
            error = at + ": expected {\"seed\": integer, \"words\": [...]}";
            return false;
        }
        // Read as 64 bits and tested before the cast, so that 2147483648 is refused and does not
        // turn into a negative seed.
        const int64_t seed = value["seed"].get<int64_t>();
        if (seed < INT32_MIN || seed > INT32_MAX) {
            error = at + ".seed: out of the 32-bit range";
            return false;
        }
        Entry entry;
        entry.seed = static_cast<int32_t>(seed);
        // An absent key leaves the budget at 0, meaning none. A written 0 is refused, which agrees
        // with Save: it leaves the key out in that case.
        if (value.contains("restartSteps")) {
            const nlohmann::json& steps = value["restartSteps"];
            if (!steps.is_number_integer() || steps.get<int64_t>() < 1) {
                error = at + ".restartSteps: expected a positive integer";
                return false;
            }
            entry.restartSteps = steps.get<int64_t>();
        }
        for (const auto& w : value["words"]) {
            // A value that is not a string and a string that cannot be converted both end as
            // nullopt, and so share one error.
            std::optional<std::u16string> word =
                w.is_string() ? WordBoard::WordFromUtf8(w.get<std::string>()) : std::nullopt;
            if (!word) {
                error = at + ".words: expected strings";
                return false;
            }
            entry.words.push_back(std::move(*word));
        }
        entries_[id] = std::move(entry);
    }
    return true;
}

bool SeedRecord::Save(const std::string& path, std::string& error) const {
    std::string out = "{\n";
    size_t k = 0;
    for (const auto& [id, entry] : entries_) {
        nlohmann::json words = nlohmann::json::array();
        for (const std::u16string& w : entry.words) words.push_back(WordBoard::WordToUtf8(w).value_or(""));
        nlohmann::json value = nlohmann::json::object();
        value["seed"] = entry.seed;
        if (entry.restartSteps > 0) value["restartSteps"] = entry.restartSteps;
        value["words"] = words;
        // Each entry is dumped compactly on its own to keep it on one line. k is raised before the
        // comparison, so with three entries a comma follows the first and the second but not the
        // third.
        out +=
            "  " + nlohmann::json(id).dump() + ": " + value.dump() + (++k < entries_.size() ? ",\n" : "\n");
    }
    out += "}\n";

    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream before the rename. Until then the old file at `path`
        // is untouched, so a failed write does not damage it.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) {
            error = temporary + ": cannot be written";
            return false;
        }
        file << out;
        // Flushed by hand so that a failure such as a full disk shows in the stream's state here;
        // one met in the destructor would go unreported.
        file.flush();
        if (!file) {
            error = temporary + ": write failed";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The message is taken before the cleanup, because remove overwrites `ec`.
        error = path + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

// Map nodes do not move, so the pointer survives the adding of other entries, but not the removal
// of its own entry or a new Load.
const SeedRecord::Entry* SeedRecord::Find(const std::string& id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
}

void SeedRecord::RetainOnly(const std::set<std::string>& ids) {
    // erase returns the iterator after the removed entry. Stepping on from the erased one would be
    // undefined, hence no increment in the loop head.
    for (auto it = entries_.begin(); it != entries_.end();)
        it = ids.count(it->first) ? std::next(it) : entries_.erase(it);
}

}  // namespace QuillmoorGames::WordGame
