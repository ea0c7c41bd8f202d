/*
 * Reads the reviewed word lists and SCOWL's size-graded lists into sets and maps of capital-letter
 * words, and answers questions about words from them: which screened words a line holds, whether a
 * word is common, and whether it is a British spelling with a US counterpart. Load and LoadScowl
 * fill the shared containers, and the const queries only read them, so loading comes first.
 * Lookups are by exact spelling, so callers must pass words in capitals. Bad input is reported as
 * text for the caller while the remaining entries are still read.
 */
#include "ContentLists.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace QuillmoorGames::WordGame {
namespace {

namespace fs = std::filesystem;

// Changes ASCII letters only and leaves other bytes alone, so a word with an accented letter still
// fails CapitalLetters afterwards.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

bool CapitalLetters(std::string_view word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Strips the carriage return as well, since the files are opened in binary mode and may have
// Windows line ends.
std::string Trim(std::string_view text) {
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    const size_t end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(begin, end - begin + 1));
}

// One list file: `WORD rest` a line. `needsRest` makes the second column required.
bool ReadList(const fs::path& path, bool needsRest, std::map<std::string, ContentLists::Entry>& out,
              std::vector<std::string>& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back(path.string() + ": cannot be read");
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = path.string() + ":" + std::to_string(number);
        // Everything from '#' on is dropped: "COLOUR COLOR # note" gives the word "COLOUR" and the
        // rest "COLOR". Without a '#', find returns npos and the whole line is kept.
        const std::string text = Trim(line.substr(0, line.find('#')));
        if (text.empty()) continue;
        const size_t gap = text.find_first_of(" \t");
        const std::string word = text.substr(0, gap);
        const std::string rest = gap == std::string::npos ? std::string() : Trim(text.substr(gap));
        if (!CapitalLetters(word)) {
            problems.push_back(where + ": \"" + word + "\" is not a word of capital letters A-Z");
            continue;
        }
        if (needsRest && rest.empty()) {
            problems.push_back(where + ": \"" + word + "\" needs a second column");
            continue;
        }
        // emplace leaves an existing entry alone, so the first listing of a word wins and the
        // duplicate is reported with the place of the first.
        const auto [at, inserted] = out.emplace(word, ContentLists::Entry{rest, where});
        if (!inserted) problems.push_back(where + ": \"" + word + "\" is listed already at " + at->second.at);
    }
    return true;
}

}  // namespace

// Words under 3 letters or with anything but letters are dropped without a report. The searches
// start at length 3 and stop at `longestScreened_`, so a word added to `screened_` by another
// route could be missed.
void ContentLists::AddScreened(std::string_view word) {
    const std::string upper = Upper(word);
    if (upper.size() < 3 || !CapitalLetters(upper)) return;
    screened_.insert(upper);
    longestScreened_ = std::max(longestScreened_, upper.size());
}

// Replaces an entry that is already there, unlike the list files, where the first one stays.
void ContentLists::AddException(std::string_view word, std::string reason) {
    exceptions_[Upper(word)] = Entry{std::move(reason), "test"};
}

// Returns true only when this call added no problem; `problems` may already hold some from
// earlier. A missing folder ends the load, but a missing or faulty file is noted and the other
// lists are still read.
bool ContentLists::Load(const std::string& folder, std::vector<std::string>& problems) {
    const size_t before = problems.size();
    const fs::path dir(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        problems.push_back(folder + ": the folder of reviewed word lists cannot be read");
        return false;
    }

    // The vendored list: its entries made of letters only; phrases and symbols cannot stand in a line.
    const fs::path vendored = dir / "naughty-words" / "en.json";
    std::ifstream json(vendored, std::ios::binary);
    if (!json) {
        problems.push_back(vendored.string() + ": cannot be read");
    } else {
        std::ostringstream text;
        text << json.rdbuf();
        // With exceptions turned off, invalid JSON gives a discarded value, which is not an array
        // and so is reported by the same check as a wrong type.
        const nlohmann::json list = nlohmann::json::parse(text.str(), nullptr, false);
        if (!list.is_array()) problems.push_back(vendored.string() + ": expected a JSON array of words");
        for (const nlohmann::json& entry : list.is_array() ? list : nlohmann::json::array())
            if (entry.is_string()) AddScreened(entry.get<std::string>());
    }

    // Read into a local map first because the file positions are needed for the messages; only the
    // words themselves go into the screen.
    std::map<std::string, Entry> rude;
    ReadList(dir / "rude_words.txt", false, rude, problems);
    for (const auto& [word, entry] : rude) {
        if (word.size() < 3)
            problems.push_back(entry.at + ": \"" + word +
                               "\" is shorter than 3 letters; lines are not screened for it");
        AddScreened(word);
    }
    // Exceptions are read after both sources of screened words, because the check below asks
    // whether each one still holds a screened word. Read earlier, good exceptions would be
    // reported as useless.
    ReadList(dir / "screen_exceptions.txt", true, exceptions_, problems);
    for (const auto& [word, entry] : exceptions_)
        if (ScreenedInside(word).empty())
            problems.push_back(entry.at + ": \"" + word +
                               "\" holds no screened word: drop it from the exceptions");
    ReadList(dir / "british_words.txt", true, british_, problems);
    ReadList(dir / "trademarks.txt", true, trademarks_, problems);
    ReadList(dir / "gendered_words.txt", true, gendered_, problems);
    ReadList(dir / "common_words.txt", true, common_, problems);
    ReadList(dir / "source_pairs.txt", true, pairs_, problems);
    // The second column of a pair must be a single word: "RED BLUE" as the source fails on its
    // space. The pair is reported but stays in `pairs_`.
    for (const auto& [word, entry] : pairs_)
        if (!CapitalLetters(entry.other))
            problems.push_back(entry.at + ": the source \"" + entry.other +
                               "\" is not a word of capital letters");

    // This folder is optional, so its absence is not a problem. Each .txt file in it becomes a set
    // named after the file: "colours.txt" fills closed_["colours"].
    if (fs::is_directory(dir / "closed", ec)) {
        for (const fs::directory_entry& file : fs::directory_iterator(dir / "closed", ec)) {
            if (file.path().extension() != ".txt") continue;
            std::map<std::string, Entry> words;
            ReadList(file.path(), false, words, problems);
            std::set<std::string>& closed = closed_[file.path().stem().string()];
            for (const auto& [word, entry] : words) closed.insert(word);
        }
    }
    return problems.size() == before;
}

// Succeeds once at least one US word is loaded; missing British lists are not reported, and
// BritishSpelling then finds nothing.
bool ContentLists::LoadScowl(const std::string& folder, std::string& error) {
    const fs::path dir(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        error = folder + ": cannot be read (SCOWL's lists come with Debian's scowl package)";
        return false;
    }
    for (const fs::directory_entry& file : fs::directory_iterator(dir, ec)) {
        const std::string name = file.path().filename().string();
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos) continue;
        // A name such as "english-words.35" splits into the kind "english-words" and the size 35.
        // Other kinds are skipped.
        const std::string kind = name.substr(0, dot);
        // The "english-words" lists count as US words too, which keeps words shared by both
        // spellings from being taken for British ones.
        const bool us = kind == "english-words" || kind == "american-words";
        const bool british = kind == "british-words";
        if (!us && !british) continue;
        const int size = std::atoi(name.c_str() + dot + 1);
        std::ifstream in(file.path(), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            // SCOWL's files are Latin-1; words with other characters never match a board word anyway.
            const std::string word = Upper(Trim(line));
            // This also drops entries with an apostrophe, such as possessives.
            if (!CapitalLetters(word)) continue;
            AddScowlWord(word, us, british, size);
        }
    }
    if (usWords_.empty()) {
        error = folder + ": holds no english-words or american-words lists";
        return false;
    }
    return true;
}

void ContentLists::AddScowlWord(std::string_view word, bool us, bool british, int size) {
    if (us) {
        auto [at, inserted] = usWords_.emplace(std::string(word), size);
        // A word may come from several lists, read in no fixed order, so the smallest size is
        // kept: 50 and then 10 gives 10, as does 10 and then 50.
        if (!inserted) at->second = std::min(at->second, size);
    }
    if (british) britishWords_.insert(std::string(word));
}

// Tries every run of letters from 3 up to the longest screened word and lists each hit once, in
// the order found. With "RAT" screened, "CRATE" gives "RAT". Exceptions are not consulted, which
// is why Load can use it to test the exceptions themselves.
std::vector<std::string> ContentLists::ScreenedInside(std::string_view word) const {
    std::vector<std::string> found;
    for (size_t begin = 0; begin < word.size(); ++begin)
        for (size_t length = 3; length <= longestScreened_ && begin + length <= word.size(); ++length) {
            const std::string piece(word.substr(begin, length));
            if (screened_.count(piece) && std::find(found.begin(), found.end(), piece) == found.end())
                found.push_back(piece);
        }
    return found;
}

// Judges each occurrence by itself, so one excused hit does not cover another elsewhere in the
// text. With "RAT" screened and "CRATE" excepted, "XCRATEX" gives nothing, while "XRATEX" gives
// "RAT".
std::vector<std::string> ContentLists::ScreenedIn(std::string_view text) const {
    std::vector<std::string> found;
    for (size_t begin = 0; begin < text.size(); ++begin) {
        for (size_t length = 3; length <= longestScreened_ && begin + length <= text.size(); ++length) {
            const std::string piece(text.substr(begin, length));
            if (!screened_.count(piece)) continue;
            // Excused when an exception spelled in the same text covers this occurrence.
            bool excused = false;
            for (const auto& [word, entry] : exceptions_) {
                if (word.size() < length || word.size() > text.size()) continue;
                // The earliest start from which the exception still reaches the end of the hit,
                // held at 0 because size_t cannot go negative. For "RAT" at 2 in "XCRATEX", 2 + 3
                // - 5 = 0, so starts 0 to 2 are tried and "CRATE" matches at 1.
                const size_t lowest = begin + length > word.size() ? begin + length - word.size() : 0;
                for (size_t at = lowest; at <= begin && at + word.size() <= text.size() && !excused; ++at)
                    excused = text.compare(at, word.size(), word) == 0;
                if (excused) break;
            }
            if (!excused && std::find(found.begin(), found.end(), piece) == found.end())
                found.push_back(piece);
        }
    }
    return found;
}

// Without SCOWL every word passes, so the test is in effect off. With it, the reviewed list can
// admit words that SCOWL grades as rarer.
bool ContentLists::Common(std::string_view word) const {
    return !HasScowl() || common_.count(std::string(word)) || CommonInScowl(word);
}

bool ContentLists::CommonInScowl(std::string_view word) const {
    const auto at = usWords_.find(std::string(word));
    return at != usWords_.end() && at->second <= kCommonSize;
}

// A word found in both the British and the US lists is not counted as a British spelling.
bool ContentLists::BritishSpelling(std::string_view word) const {
    const std::string w(word);
    return britishWords_.count(w) && !usWords_.count(w);
}

// Applies each respelling rule to the original word separately and keeps only results found in the
// US lists. A result does not prove the word is British: "FOUR" can give "FOR", so the caller has
// to decide that first.
std::optional<std::string> ContentLists::UsSpelling(std::string_view word) const {
    const std::string w(word);
    std::vector<std::string> candidates;
    auto replaceEnd = [&](std::string_view from, std::string_view to) {
        // The word must be longer than the ending, so an ending standing alone is not respelled.
        if (w.size() > from.size() && w.ends_with(from))
            candidates.push_back(w.substr(0, w.size() - from.size()) + std::string(to));
    };
    auto replaceAll = [&](std::string_view from, std::string_view to) {
        // Makes one candidate per occurrence, with only that occurrence replaced; a word with two
        // matches gives two candidates, not one with both changed.
        for (size_t at = w.find(from); at != std::string::npos; at = w.find(from, at + 1))
            candidates.push_back(w.substr(0, at) + std::string(to) + w.substr(at + from.size()));
    };
    replaceAll("OUR", "OR");         // COLOUR, FLAVOUR, HARBOUR
    replaceEnd("RE", "ER");          // THEATRE, CENTRE, LITRE
    replaceAll("ISE", "IZE");        // ORGANISE
    replaceAll("YSE", "YZE");        // ANALYSE
    replaceEnd("OGUE", "OG");        // CATALOGUE
    replaceAll("LL", "L");           // TRAVELLER, JEWELLERY
    replaceAll("AE", "E");           // ENCYCLOPAEDIA
    replaceAll("OE", "E");           // FOETUS
    replaceEnd("ENCE", "ENSE");      // DEFENCE, LICENCE
    replaceEnd("ETTE", "ET");        // OMELETTE
    replaceEnd("XE", "X");           // AXE
    replaceEnd("GNE", "GNA");        // LASAGNE
    replaceAll("QUE", "CK");         // CHEQUE
    replaceEnd("MME", "M");          // PROGRAMME
    replaceEnd("EY", "AY");          // GREY
    replaceAll("MINIUM", "MINUM");   // ALUMINIUM
    replaceAll("YRE", "IRE");        // TYRE
    replaceAll("PYJAMA", "PAJAMA");  // PYJAMAS
    replaceAll("PLOUGH", "PLOW");    // PLOUGH
    // Needed besides the LL rule, which only turns JEWELLERY into JEWELERY; this one gives
    // JEWELRY, since rules are not combined.
    replaceAll("ELLERY", "ELRY");    // JEWELLERY
    // The most common of the US words the respellings give.
    std::optional<std::string> best;
    int bestSize = 0;
    for (const std::string& c : candidates)
        if (const auto at = usWords_.find(c); at != usWords_.end() && (!best || at->second < bestSize)) {
            best = c;
            bestSize = at->second;
        }
    return best;
}

}  // namespace QuillmoorGames::WordGame
