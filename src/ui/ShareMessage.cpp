/*
 * Builds the text of a daily or category result and hands finished text to the platform. ForDaily
 * joins the date from ShownDate, the row from Squares and a found count taken from the same marks,
 * so the squares and the word total agree. Building needs no scene; only Send does, to reach the
 * platform.
 */
#include "ui/ShareMessage.h"

#include "engine/Platform.h"
#include "engine/Scene.h"
#include "ui/MessageBanner.h"
#include "ui/UIFormat.h"

namespace QuillmoorGames::WordGame {
namespace {

// Only 1 takes the singular, so zero reads "0 hints".
std::string Plural(int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string ShareMessage::Squares(const std::string& marks) {
    std::string out;
    for (char mark : marks) {
        switch (mark) {
            case PlayerStats::kClean:
                out += "\xF0\x9F\x9F\xA9";  // green square
                break;
            case PlayerStats::kAfterAnotherPath:
                out += "\xF0\x9F\x9F\xA7";  // orange square
                break;
            case PlayerStats::kHinted:
                out += "\xF0\x9F\x9F\xA8";  // yellow square
                break;
            // Any mark other than the three found ones lands here, so a word refused as another
            // path but never found is still white.
            default:
                out += "\xE2\xAC\x9C";  // white square
                break;
        }
    }
    return out;
}

std::string ShareMessage::ShownDate(const std::string& ymd) {
    static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    engine::DateTime day;
    if (!engine::DateTime::TryParseYmd(ymd, day)) return ymd;
    // Month() counts from 1 and the table from 0: month 3 reads kMonths[2], "Mar". The day is not
    // padded, so "20250305" gives "5 Mar 2025".
    return std::to_string(day.Day()) + " " + kMonths[day.Month() - 1] + " " + std::to_string(day.Year());
}

std::string ShareMessage::ForDaily(const PlayerStats::DailyResult& result) {
    int64_t found = 0;
    // Counts the same three marks that Squares colours; five marks with one unfound give "Words
    // 4/5".
    for (char mark : result.marks)
        if (mark == PlayerStats::kClean || mark == PlayerStats::kAfterAnotherPath ||
            mark == PlayerStats::kHinted)
            ++found;
    const std::string dot = " \xC2\xB7 ";
    std::string text = "Letterloom daily" + dot + ShownDate(result.day) + "\n";
    text += Squares(result.marks) + "\n";
    text += "Words " + std::to_string(found) + "/" + std::to_string(result.marks.size()) + dot +
            Plural(result.hints, "hint", "hints") + dot + "Another path \xC3\x97" +
            std::to_string(result.anotherPaths) + "\n";
    text += "Time " + UIFormat::Duration(result.seconds);
    // A zero streak leaves the phrase out; 3 adds "3 days in a row".
    if (result.streak > 0) text += dot + Plural(result.streak, "day", "days") + " in a row";
    return text;
}

std::string ShareMessage::ForCategory(const std::string& displayName, const PlayerStats::Totals& totals) {
    const std::string dot = " \xC2\xB7 ";
    return "Letterloom" + dot + displayName + " finished!\n" + Plural(totals.levels, "level", "levels") +
           dot + "Time " + UIFormat::Duration(totals.seconds) + dot + Plural(totals.hints, "hint", "hints");
}

void ShareMessage::Send(const std::string& text) {
    engine::Scene* scene = engine::Scene::Current();
    // With no current scene there is no platform to ask, so nothing is sent and no notice is
    // posted.
    if (!scene) return;
    switch (scene->GetPlatform().ShareText(text)) {
        case engine::ShareOutcome::Shared:
            break;  // the share sheet says the rest
        case engine::ShareOutcome::Copied:
            MessageBanner::Post(kCopied);
            break;
        case engine::ShareOutcome::Failed:
            MessageBanner::Post(kFailed);
            break;
    }
}

}  // namespace QuillmoorGames::WordGame
