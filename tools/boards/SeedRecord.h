#pragma once
// SeedRecord: which seed produced each committed board, with the words it was made from, so that a
// rebuild can reproduce the same board: a job without restarts is a pure function of seed and words,
// and a job with the step budget of (first seed, words, budget). Stored as a JSON object keyed by board
// id, sorted, one entry per line; `restartSteps` is written only for boards made with the step budget.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace QuillmoorGames::WordGame {

class SeedRecord {
  public:
    struct Entry {
        int32_t seed = 0;          // the job's seed; with a step budget, that of its first attempt
        int64_t restartSteps = 0;  // the step budget per attempt, 0 = none (a plain seeded job)
        std::vector<std::u16string> words;
    };

    // A missing file is an empty record; a malformed one is an error (false, `error` set).
    bool Load(const std::string& path, std::string& error);
    // Written to a temporary file beside `path` and renamed over it.
    bool Save(const std::string& path, std::string& error) const;

    const Entry* Find(const std::string& id) const;
    void Set(const std::string& id, Entry entry) { entries_[id] = std::move(entry); }
    // Drops the entries of ids not in `ids`.
    void RetainOnly(const std::set<std::string>& ids);
    size_t Size() const { return entries_.size(); }

  private:
    std::map<std::string, Entry> entries_;
};

}  // namespace QuillmoorGames::WordGame
