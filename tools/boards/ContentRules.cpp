// The content rules' word helpers: derived forms, start sides, repeated letters, a text's words. The
// checks themselves are in ContentRuleChecks.cpp.
#include "ContentRules.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace QuillmoorGames::WordGame {
namespace {

// Y counts as a consonant here, and only capitals are recognised, so the words compared must
// already be in capitals.
bool IsVowel(char c) {
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

// Builds every form `base` could take and looks for `other` among them, so the test runs one way:
// FOG to FOGGY is true, FOGGY to FOG is false. Equal lengths must pass the size check because
// ICE/ICY is such a pair.
bool ContentRules::IsDerivedForm(std::string_view base, std::string_view other) {
    if (base.size() < 2 || other.size() < base.size()) return false;
    const std::string_view stem = base.substr(0, base.size() - 1);
    const char last = base.back();
    std::vector<std::string> forms;
    for (const char* ending : {"S", "ES", "Y", "ER", "ED", "ING", "LY", "EN"})
        forms.push_back(std::string(base) + ending);
    if (last == 'E') {  // ICE/ICY, BREEZE/BREEZY, SKATE/SKATING, BAKE/BAKER, BAKE/BAKED
        for (const char* ending : {"Y", "ING"}) forms.push_back(std::string(stem) + ending);
        for (const char* ending : {"R", "D"}) forms.push_back(std::string(base) + ending);
    }
    // After a vowel the Y stays, so DAY gets only the plain endings, such as DAYS.
    if (last == 'Y' && !IsVowel(stem.empty() ? 'A' : stem.back()))  // BERRY/BERRIES, DAISY/DAISIES
        for (const char* ending : {"IES", "IER", "IED", "ILY"}) forms.push_back(std::string(stem) + ending);
    // Doubling needs consonant, vowel, consonant at the end: RUN gives RUNNING, while RAIN has two
    // vowels before its N and gives only RAINING.
    const bool doubles = base.size() >= 3 && !IsVowel(last) && last != 'W' && last != 'X' && last != 'Y' &&
                         IsVowel(base[base.size() - 2]) && !IsVowel(base[base.size() - 3]);
    if (doubles)  // FOG/FOGGY, SWIM/SWIMMER, RUN/RUNNING
        for (const char* ending : {"Y", "ER", "ED", "ING"})
            forms.push_back(std::string(base) + last + ending);
    if (EndsWith(base, "F") || EndsWith(base, "FE")) {  // LEAF/LEAVES, KNIFE/KNIVES
        // KNIFE drops two letters to reach KNI, LEAF drops one to reach LEA.
        const std::string_view root = base.substr(0, base.size() - (EndsWith(base, "FE") ? 2 : 1));
        forms.push_back(std::string(root) + "VES");
    }
    return std::find(forms.begin(), forms.end(), other) != forms.end();
}

int32_t ContentRules::StartSide(const Limits& limits, int32_t position) {
    int32_t side = 3;
    // The last entry reached wins, so `startSides` must be in ascending order of position. With
    // the defaults, position 10 passes 0 and 8 but not 16, which gives side 4.
    for (const auto& [from, least] : limits.startSides)
        if (position >= from) side = least;
    return side;
}

int32_t ContentRules::RepeatedLetters(std::string_view word) {
    const std::set<char> distinct(word.begin(), word.end());
    return int32_t(word.size()) - int32_t(distinct.size());
}

std::vector<std::string> ContentRules::TextWords(std::string_view text) {
    std::vector<std::string> out;
    std::string word;
    // The added space ends the text's last word, which would otherwise never be pushed.
    for (char c : std::string(text) + " ") {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') {
            word += c;
        } else if (c == '\'' && !word.empty()) {
            continue;  // "Pirate's" reads as PIRATES
        } else if (!word.empty()) {
            out.push_back(word);
            word.clear();
        }
    }
    return out;
}

}  // namespace QuillmoorGames::WordGame
