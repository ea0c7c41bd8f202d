/*
 * Reads word-list files and allow-lists into two sets and answers whether a word is in them. Words
 * are lowered both when stored and when looked up, which is what makes lookups ignore case. Each
 * load adds to what is already there, so several files can be combined.
 */
#include "WordList.h"

#include <algorithm>
#include <fstream>

namespace QuillmoorGames::WordGame {
namespace {

// Changes A-Z only and does not depend on the locale; other bytes, such as those of accented UTF-8
// letters, stay as they are.
std::string Lower(std::string_view word) {
    std::string out(word);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// The carriage return is stripped as well, because the files are opened in binary mode and lines
// ending in CR LF keep it.
std::string Trim(std::string_view text) {
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    const size_t end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace

const std::vector<std::string>& WordList::DefaultDictionaries() {
    // One English: US spelling, so the British list is no source of words.
    static const std::vector<std::string> paths = {"/usr/share/dict/american-english"};
    return paths;
}

bool WordList::AddDictionary(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read (the word lists come with Debian's wamerican and wbritish)";
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        const std::string word = Trim(line);
        if (word.empty() || word.find('\'') != std::string::npos) continue;
        dictionary_.insert(Lower(word));
    }
    return true;
}

bool WordList::AddAllowList(const std::string& path, std::vector<std::string>& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back(path + ": cannot be read");
        return false;
    }
    // The caller's list may already hold problems from other files, so success means that it has
    // not grown during this call.
    const size_t before = problems.size();
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = path + ":" + std::to_string(number);
        // Without a "#", find gives npos and substr keeps the whole line. "QUILL  old pen # note"
        // is cut to "QUILL  old pen", which splits into the word QUILL and the reason "old pen".
        const std::string text = Trim(line.substr(0, line.find('#')));
        if (text.empty()) continue;
        const size_t gap = text.find_first_of(" \t");
        const std::string word = text.substr(0, gap);
        // The test for npos is needed, since substr throws when its start lies past the end of the
        // text.
        const std::string reason = gap == std::string::npos ? std::string() : Trim(text.substr(gap));
        if (!std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
            problems.push_back(where + ": \"" + word + "\" is not a word of capital letters A-Z");
            continue;
        }
        if (reason.empty()) {
            problems.push_back(where + ": \"" + word + "\" needs a reason after the word");
            continue;
        }
        // allowedAt_ outlives the call, so a word given in an earlier file is caught too, and the
        // message names the place where it was first allowed.
        if (allowedAt_.count(word)) {
            problems.push_back(where + ": \"" + word + "\" is already allowed at " + allowedAt_[word]);
            continue;
        }
        allowed_.insert(Lower(word));
        allowedAt_[word] = where;
    }
    return problems.size() == before;
}

// Applies none of the checks made for a file's lines. A word already present gets the new reason
// in place of its old entry.
void WordList::AddAllowed(std::string_view word, std::string reason) {
    allowed_.insert(Lower(word));
    allowedAt_[std::string(word)] = std::move(reason);
}

bool WordList::InDictionary(std::string_view word) const {
    return dictionary_.count(Lower(word)) > 0;
}

bool WordList::Allowed(std::string_view word) const {
    return allowed_.count(Lower(word)) > 0;
}

}  // namespace QuillmoorGames::WordGame
