// Saved play states that pass validation, played. The input bytes choose the content of a save file
// made of valid play states of every shape (board sizes, empty and found cells, the words' letters
// spread over the cells, found words, revealed hints, non-Latin letters), which the game's own
// writer writes as save.dat; the real game then loads it and a player continues the saved level,
// starts the other saved state and opens the daily puzzle.
//
// Raw save text (fuzz_save_play) seldom gets past validation; this target starts past it.
// Properties: the loader accepts every such state of a board the catalogue has unchanged (a state
// of any other board is dropped), and nothing it accepted crashes later.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "HeadlessGame.h"
#include "core/Utilities.h"
#include "core/WordBoard.h"
#include "engine/Resources.h"

using namespace QuillmoorGames::WordGame;
using BoardState = GameManager::BoardState;

namespace {

constexpr char16_t kLetters[] = {u'A', u'B', u'C', u'D', u'E', u'\u00C9', u'\u4E2D'};

// A board id of the shipped catalogue (or one that is not in it).
std::string PickBoardId(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return Utilities::FormatBoardId("Animals", in.ConsumeIntegralInRange(0, 12));
        case 1:
            return Utilities::FormatBoardId(GameManager::dailyPuzzleId, in.ConsumeIntegralInRange(0, 30));
        case 2:
            return Utilities::FormatBoardId("Food", in.ConsumeIntegralInRange(-1, 3));
        default:
            return "Nowhere_0";
    }
}

BoardState MakeState(FuzzedDataProvider& in, const std::string& id) {
    BoardState s;
    s.wordBoardId = id;
    std::set<std::u16string> seen;
    const int wordCount = in.ConsumeIntegralInRange(1, 5);
    size_t letters = 0;
    for (int w = 0; w < wordCount; ++w) {
        std::u16string word;
        const int length = in.ConsumeIntegralInRange(1, 6);
        for (int k = 0; k < length; ++k) word += in.PickValueInArray(kLetters);
        while (!seen.insert(word).second) word += u'A';
        letters += word.size();
        s.words.push_back(word);
        s.foundWords.push_back(in.ConsumeBool());
    }
    // A valid state holds exactly the words' letters, each in a used cell, the other cells empty.
    int smallest = 1;
    while (size_t(smallest) * size_t(smallest) < letters) ++smallest;
    s.wordBoardSize = in.ConsumeIntegralInRange(smallest, std::max(smallest, 7));
    const size_t cells = size_t(s.wordBoardSize) * size_t(s.wordBoardSize);
    s.tileStates.assign(cells, BoardState::TileState::NotUsed);
    s.tileLetters.assign(cells, u'\0');
    std::vector<size_t> free(cells);
    for (size_t c = 0; c < cells; ++c) free[c] = c;
    for (const std::u16string& word : s.words)
        for (char16_t letter : word) {
            const size_t pick = in.ConsumeIntegralInRange<size_t>(0, free.size() - 1);
            const size_t cell = free[pick];
            free.erase(free.begin() + std::ptrdiff_t(pick));
            s.tileLetters[cell] = letter;
            s.tileStates[cell] =
                in.ConsumeBool() ? BoardState::TileState::Found : BoardState::TileState::UsedButNotFound;
        }
    s.nextHintIndex = in.ConsumeIntegralInRange(0, wordCount - 1);
    const int hints = in.ConsumeIntegralInRange(0, 4);
    for (int h = 0; h < hints; ++h) {
        const int word = in.ConsumeIntegralInRange(0, wordCount - 1);
        s.hintLettersShown.emplace_back(word,
                                        in.ConsumeIntegralInRange(0, int(s.words[size_t(word)].size()) - 1));
    }
    return s;
}

// The save file text, built in the writer's key order and written by the game's writer.
std::string SaveText(FuzzedDataProvider& in, const std::vector<BoardState>& states) {
    JsonValue save = JsonValue::EmptyMap();
    save.Add("currentHints", in.ConsumeIntegralInRange(0, 5));
    const bool daily = in.ConsumeBool();
    save.Add("activeCategory", daily ? GameManager::dailyPuzzleId : std::string("Animals"));
    save.Add("activeLevelIndex", in.ConsumeIntegralInRange(-1, 12));
    save.Add("ActiveDailyPuzzleIndex", in.ConsumeIntegralInRange(-1, 30));
    save.Add("NextDailyPuzzleAt", in.ConsumeBool() ? "20990101" : "20250310");
    save.Add("LevelsToCompleteBeforeAd", in.ConsumeIntegralInRange(-1, 3));
    JsonValue saved = JsonValue::EmptyList();
    for (const BoardState& state : states)
        saved.Append(GameManagerTestAccess::ConvertBoardStateToJson(state));
    save.Add("savedBoardStates", std::move(saved));
    JsonValue completed = JsonValue::EmptyList();
    for (int i = in.ConsumeIntegralInRange(0, 3); i > 0; --i) completed.Append(PickBoardId(in));
    save.Add("completedLevels", std::move(completed));
    return Utilities::ConvertToJsonString(save);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::QuietLog();
    static const SceneData& scene = fuzzsupport::ShippedSceneData(LETTERLOOM_ASSETS_DIR "/scene.json");
    static const std::filesystem::path& folder = fuzzsupport::GameDataFolder();

    FuzzedDataProvider in(data, size);
    std::vector<BoardState> states;
    std::set<std::string> ids;
    for (int i = in.ConsumeIntegralInRange(1, 2); i > 0; --i) {
        const std::string id = PickBoardId(in);
        if (ids.insert(id).second) states.push_back(MakeState(in, id));
    }
    const std::string text = SaveText(in, states);
    fuzzsupport::EmptyFolder(folder);
    fuzzsupport::WriteFile(GameManager::SaveDataPath(), text);

    fuzzsupport::HeadlessGame game(scene);
    std::set<std::string> boards;
    for (const auto& category : game.Manager().CategoryInfos())
        for (int32_t i = 0; i < int32_t(category->levelInfos.size()); ++i)
            boards.insert(Utilities::FormatBoardId(category->name, i));
    for (const BoardState& state : states) {
        auto it = game.Manager().SavedBoardStates().find(state.wordBoardId);
        if (!boards.count(state.wordBoardId)) {
            FUZZ_CHECK(it == game.Manager().SavedBoardStates().end(),
                       "a play state of a board the catalogue does not have was kept: " +
                           fuzzsupport::Escaped(text));
            continue;
        }
        FUZZ_CHECK(it != game.Manager().SavedBoardStates().end() && it->second && *it->second == state,
                   "a valid play state did not load unchanged: " + fuzzsupport::Escaped(text));
    }
    const std::string continued =
        Utilities::FormatBoardId(game.Manager().ActiveCategory(), game.Manager().ActiveLevelIndex());
    game.Tap("main.play");
    game.PlayActiveBoard();
    game.PlaySavedStates(2, continued);
    game.Tap("game.back");
    game.ShowScreen(UIScreenController::MainScreenId);
    game.Tap("main.daily");
    game.PlayActiveBoard();
    return 0;
}
