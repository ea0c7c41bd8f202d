#pragma once
// SaveCodec: the save file's text and the progress it holds, both ways, as pure functions (no file,
// no scene, no log). Encode writes one JSON object on one line through Utilities::ConvertToJsonString
// (booleans True/False, no escaping); Decode reads it with LenientJsonReader and validates every
// value: the game manager reads and writes the file around them (core/GameManagerSave.cpp).
//
// Decoding has two kinds of failure. A text that is not a JSON object is unusable as a whole (the
// caller moves the file aside). A value that cannot be used is mended by one rule and reported: a
// counter outside its range is brought into it, a value of the wrong kind takes that field's
// new-player value, a play state that is not valid (or of a board the catalogue does not have) is
// dropped; the rest of the file is kept.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/BoardState.h"
#include "core/JsonValue.h"
#include "engine/DateTime.h"

namespace QuillmoorGames::WordGame {

// The player's progress as the save file holds it.
struct SaveData {
    int32_t currentHints = 0;
    std::string activeCategory;  // "" for none
    int32_t activeLevelIndex = 0;
    int32_t activeDailyPuzzleIndex = -1;  // -1: no daily drawn yet
    engine::DateTime nextDailyPuzzleAt;
    int32_t levelsToCompleteBeforeAd = 0;
    std::map<std::string, std::shared_ptr<BoardState>> savedBoardStates;  // by board id
    std::map<std::string, bool> completedLevels;                          // only true entries are written
};

// What the game allows, for the values whose range depends on it.
struct SaveRules {
    int32_t maxHints = 0;
    int32_t startingHints = 0;          // a new player's hints
    int32_t dailyPuzzleCount = 0;       // size of the daily pool
    int32_t adLevelCompleteAmount = 0;  // completions from one interstitial offer to the next
    std::set<std::string> boards;       // every board id of the catalogue
    engine::DateTime now;               // local time of the reading
    std::string path;                   // the file, named in the problem lines
};

struct SaveDecoding {
    std::optional<SaveData> data;       // none when the text is unusable as a whole
    std::string unusable;               // why, when it is
    std::vector<std::string> problems;  // one line per value that could not be used, in file order
};

class SaveCodec {
  public:
    static std::string Encode(const SaveData& save);
    static SaveDecoding Decode(const std::string& text, const SaveRules& rules);

    // One play state as the save file holds it, and back. Reading validates everything (a board
    // that could never be cleared is refused) and gives none with the reason in `error`.
    static JsonValue BoardStateToJson(const BoardState& boardState);
    static std::shared_ptr<BoardState> BoardStateFromJson(const JsonValue& json, std::string* error);
};

}  // namespace QuillmoorGames::WordGame
