#pragma once
// WordList: the words a catalogue may use. It is the union of plain word-list files (one word a line, as
// Debian's /usr/share/dict lists are) and a reviewed allow-list of theme words those lists lack, where
// every entry carries the reason it was let in. Lookups ignore case; entries with an apostrophe (the
// lists' possessives) are skipped.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace QuillmoorGames::WordGame {

class WordList {
  public:
    // The Debian list of US English (wamerican): the game speaks one English.
    static const std::vector<std::string>& DefaultDictionaries();

    // Adds every word of the list at `path`; false with `error` set when it cannot be read.
    bool AddDictionary(const std::string& path, std::string& error);
    // Reads an allow-list: "WORD reason..." a line, "#" starts a comment, blank lines are skipped.
    // Every malformed line (no reason, a word that is not A-Z, a word given twice) is one problem.
    bool AddAllowList(const std::string& path, std::vector<std::string>& problems);
    void AddAllowed(std::string_view word, std::string reason);

    bool InDictionary(std::string_view word) const;
    bool Allowed(std::string_view word) const;
    bool Contains(std::string_view word) const { return InDictionary(word) || Allowed(word); }
    size_t DictionarySize() const { return dictionary_.size(); }
    // The allow-list's words with where they came from ("file:line").
    const std::map<std::string, std::string>& AllowedWords() const { return allowedAt_; }

  private:
    std::set<std::string> dictionary_;  // lower case
    std::set<std::string> allowed_;     // lower case
    std::map<std::string, std::string> allowedAt_;
};

}  // namespace QuillmoorGames::WordGame
