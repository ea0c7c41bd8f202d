#pragma once
// ShareMessage: the spoiler-free results SHARE sends — a daily puzzle's date, words, hints,
// "ANOTHER PATH" count and a line of coloured squares (one per word, in board order), or a finished
// category's levels, time and hints — and sending one through the platform (its share sheet, else
// the clipboard), with a short notice of what happened. No words and no letters ever go out.
#include <string>

#include "core/PlayerStats.h"

namespace QuillmoorGames::WordGame {

class ShareMessage {
  public:
    // One square per word mark: green found without help, orange after an "ANOTHER PATH", yellow
    // with hinted letters, white not found.
    static std::string Squares(const std::string& marks);
    static std::string ForDaily(const PlayerStats::DailyResult& result);
    static std::string ForCategory(const std::string& displayName, const PlayerStats::Totals& totals);
    // "10 Mar 2025" for "20250310"; the text itself when it is not such a date.
    static std::string ShownDate(const std::string& ymd);

    // Hands `text` to the platform and posts what became of it on the message banner.
    static void Send(const std::string& text);
    static constexpr const char* kCopied = "Copied to the clipboard";
    static constexpr const char* kFailed = "Sharing is not possible here";
};

}  // namespace QuillmoorGames::WordGame
