#pragma once
// ContentLists: the reviewed word lists the content rules read, and SCOWL's size and variant lists.
//
// From the lists folder (content/lists), one entry a line, "#" starts a comment:
//   naughty-words/en.json  the vendored list of offensive words (a JSON array of strings)
//   rude_words.txt         WORD               what that list misses: short rude words a child giggles at
//   screen_exceptions.txt  WORD reason        ordinary words that hold a screened word (GRAPE holds RAPE)
//   british_words.txt      WORD US-WORD       British words and spellings, with the US word to use
//   trademarks.txt         WORD generic       brand names, with the generic word
//   gendered_words.txt     WORD neutral       gendered titles, with the neutral one
//   common_words.txt       WORD reason        words every 7-year-old knows that SCOWL's common sizes miss
//   source_pairs.txt       WORD SOURCE        a word made from another (PRUNE PLUM): never on one board
//   closed/<Category>.txt  WORD               a category whose answers come only from this list
// From SCOWL (/usr/share/dict/scowl, Debian's scowl): english-, american- and british-words.<size>.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace QuillmoorGames::WordGame {

class ContentLists {
  public:
    // SCOWL sizes a 7-year-old's words come from (10 = the most common).
    static constexpr int kCommonSize = 35;
    static constexpr const char* kDefaultScowl = "/usr/share/dict/scowl";

    struct Entry {
        std::string other;  // the second column (US word, generic word, source, reason)
        std::string at;     // "file:line"
    };

    // Reads every list of `folder`; each unreadable file or malformed line is one problem.
    bool Load(const std::string& folder, std::vector<std::string>& problems);
    // Reads SCOWL's word lists from `folder`; false with `error` when it has none.
    bool LoadScowl(const std::string& folder, std::string& error);

    // Words added directly (tests, and what Load reads).
    void AddScreened(std::string_view word);
    void AddException(std::string_view word, std::string reason);

    // The screened words inside `text` (capital letters) that no exception around them explains:
    // GRAPE holds RAPE but is an exception, so "GRAPE" yields nothing while "XRAPEY" yields RAPE.
    std::vector<std::string> ScreenedIn(std::string_view text) const;
    // Every screened word inside `word`, exceptions or not.
    std::vector<std::string> ScreenedInside(std::string_view word) const;
    bool HasScreenList() const { return !screened_.empty(); }
    size_t ScreenedCount() const { return screened_.size(); }

    const std::map<std::string, Entry>& Exceptions() const { return exceptions_; }
    const std::map<std::string, Entry>& British() const { return british_; }
    const std::map<std::string, Entry>& Trademarks() const { return trademarks_; }
    const std::map<std::string, Entry>& Gendered() const { return gendered_; }
    const std::map<std::string, Entry>& CommonAllowed() const { return common_; }
    const std::map<std::string, Entry>& SourcePairs() const { return pairs_; }
    const std::map<std::string, std::set<std::string>>& Closed() const { return closed_; }
    void AddBritish(std::string_view word, std::string us) { british_[std::string(word)] = {us, "test"}; }
    void AddTrademark(std::string_view word, std::string generic) {
        trademarks_[std::string(word)] = {generic, "test"};
    }
    void AddGendered(std::string_view word, std::string neutral) {
        gendered_[std::string(word)] = {neutral, "test"};
    }
    void AddSourcePair(std::string_view word, std::string source) {
        pairs_[std::string(word)] = {source, "test"};
    }
    void AddClosed(const std::string& category, std::string_view word) {
        closed_[category].insert(std::string(word));
    }
    void AddCommonAllowed(std::string_view word) { common_[std::string(word)] = {"reason", "test"}; }

    // SCOWL. Without it loaded, Common is true and the spelling checks find nothing.
    bool HasScowl() const { return !usWords_.empty(); }
    // In SCOWL's sizes up to kCommonSize (US or common to all), or in common_words.txt.
    bool Common(std::string_view word) const;
    // In SCOWL's common sizes, whatever common_words.txt says.
    bool CommonInScowl(std::string_view word) const;
    // A British spelling: in SCOWL's British words and not in its US or shared ones.
    bool BritishSpelling(std::string_view word) const;
    // The US spelling of a British one (COLOUR -> COLOR), when a usual respelling is a US word.
    std::optional<std::string> UsSpelling(std::string_view word) const;
    // Test hooks for SCOWL's lists (upper case words).
    void AddScowlWord(std::string_view word, bool us, bool british, int size);

  private:
    std::set<std::string> screened_;  // upper case, 3 letters or more
    size_t longestScreened_ = 0;
    std::map<std::string, Entry> exceptions_, british_, trademarks_, gendered_, common_, pairs_;
    std::map<std::string, std::set<std::string>> closed_;
    std::map<std::string, int> usWords_;  // upper case -> smallest SCOWL size (US or shared)
    std::set<std::string> britishWords_;  // upper case, SCOWL's british-words.*
};

}  // namespace QuillmoorGames::WordGame
