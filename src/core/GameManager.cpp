#include "core/GameManager.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <set>

#include "ads/AdsController.h"
#include "board/LetterBoard.h"
#include "board/LetterTile.h"
#include "board/WordGrid.h"
#include "core/BoardSolver.h"
#include "core/CatalogueReader.h"
#include "core/JsonValue.h"
#include "core/LenientJsonReader.h"
#include "core/Utilities.h"
#include "core/WordBoard.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/StorageStatus.h"
#include "services/SoundManager.h"
#include "ui/MessageBanner.h"
#include "ui/UIScreenController.h"

namespace QuillmoorGames::WordGame {

const std::string GameManager::dailyPuzzleId = CatalogueReader::kDailyPuzzleName;

namespace {

std::string& DataFolderStorage() {
    static std::string folder = ".";
    return folder;
}

void PlayEffect(QuillmoorGames::SoundManager::Sound QuillmoorGames::SoundManager::*which) {
    if (QuillmoorGames::SoundManager* manager = QuillmoorGames::SoundManager::Instance())
        manager->PlaySound(manager->*which, true, 1.0f);
}

UIScreenController* ScreenController() {
    return UIScreenController::Exists() ? UIScreenController::Instance() : nullptr;
}

std::string Utf8(const std::u16string& text) {
    return WordBoard::WordToUtf8(text).value_or("\xEF\xBF\xBD");
}

// The one-character text a cell's letter is stored as; U+0000 stays a raw NUL byte.
std::string LetterText(char16_t letter) {
    return Utf8(std::u16string(1, letter));
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Data folder

void GameManager::SetDataFolder(const std::string& folder) {
    DataFolderStorage() = folder.empty() ? "." : folder;
}

const std::string& GameManager::DataFolder() {
    return DataFolderStorage();
}

std::string GameManager::SaveDataPath() {
    return DataFolder() + "/save.dat";
}

// ---------------------------------------------------------------------------------------------------
// Catalogue

CategoryInfo* GameManager::DailyPuzzleInfo() {
    if (!dailyPuzzleInfo_) {
        dailyPuzzleInfo_ = std::make_shared<CategoryInfo>();
        dailyPuzzleInfo_->name = dailyPuzzleId;
        dailyPuzzleInfo_->displayName = dailyPuzzleDisplayName;
        dailyPuzzleInfo_->cat_icon = dailyPuzzleIcon;
        dailyPuzzleInfoOverPool_ = true;
    }
    // The daily category is a view of the pool: it always lists the pool as it is now.
    if (dailyPuzzleInfoOverPool_ && dailyPuzzleInfo_->levelInfos != dailyPuzzles)
        dailyPuzzleInfo_->levelInfos = dailyPuzzles;
    return dailyPuzzleInfo_.get();
}

void GameManager::SetDailyPuzzleInfo(std::shared_ptr<CategoryInfo> info) {
    dailyPuzzleInfo_ = std::move(info);
    dailyPuzzleInfoOverPool_ = false;
}

const std::vector<std::shared_ptr<CategoryInfo>>& GameManager::CategoryInfos() {
    CategoryInfo* daily = DailyPuzzleInfo();
    bool present = false;
    for (const auto& category : categoryInfos)
        if (category.get() == daily) present = true;
    if (!present && dailyPuzzleInfo_) categoryInfos.push_back(dailyPuzzleInfo_);
    return categoryInfos;
}

CategoryInfo* GameManager::GetCategoryInfo(const std::string& name) {
    for (const auto& category : CategoryInfos())
        if (category && category->name == name) return category.get();
    return nullptr;
}

bool GameManager::IsLevelCompleted(const CategoryInfo& categoryInfo, int32_t levelIndex) const {
    auto it = completedLevels_.find(Utilities::FormatBoardId(categoryInfo.name, levelIndex));
    return it != completedLevels_.end() && it->second;
}

int32_t GameManager::GetCompletedLevelCount(const CategoryInfo& categoryInfo) const {
    int32_t count = 0;
    for (int32_t i = 0; i < int32_t(categoryInfo.levelInfos.size()); ++i)
        if (IsLevelCompleted(categoryInfo, i)) ++count;
    return count;
}

// ---------------------------------------------------------------------------------------------------
// Creation

void GameManager::Awake() {
    SingletonComponent<GameManager>::Awake();
    letterTilePool_ = std::make_unique<ObjectPool>(letterTilePrefab, 16, GetNode());
    savedBoardStates_.clear();
    completedLevels_.clear();
    if (!LoadSave()) {
        activeDailyPuzzleIndex_ = -1;
        currentHints_ = startingHints;
        levelsToCompleteBeforeAd_ = adLevelCompleteAmount;
    }
    ValidateActiveLevel();
    if (letterBoard)
        letterBoard->Initialize();
    else
        engine::Log::Error("[GameManager] No letterBoard set in the scene.");
    if (wordGrid)
        wordGrid->Initialize();
    else
        engine::Log::Error("[GameManager] No wordGrid set in the scene.");
    if (letterBoard) {
        engine::ComponentRef<GameManager> self(this);
        letterBoard->OnWordFound.Subscribe(
            [self](const std::u16string& word, const std::vector<LetterTile*>& tiles, bool foundAllWords) {
                if (GameManager* manager = self.Get()) manager->OnWordFound(word, tiles, foundAllWords);
            });
    }
}

void GameManager::Start() {
    engine::Platform& platform = GetScene().GetPlatform();
    platform.SetMultiTouch(false);
    platform.SetKeepAwake(true);
}

void GameManager::ValidateActiveLevel() {
    // A saved level that is gone from the catalogue (or a damaged index) is dropped, not played.
    CategoryInfo* category = GetCategoryInfo(activeCategory_);
    if (category && activeLevelIndex_ >= 0 && activeLevelIndex_ < int32_t(category->levelInfos.size()))
        return;
    activeCategory_.clear();
    activeLevelIndex_ = 0;
}

// ---------------------------------------------------------------------------------------------------
// Levels

bool GameManager::StartLevel(const std::string& category, int32_t levelIndex) {
    resumeLevel_.reset();
    activeCategory_ = category;
    activeLevelIndex_ = levelIndex;
    const std::string id = Utilities::FormatBoardId(category, levelIndex);
    std::unique_ptr<WordBoard> board = Utilities::LoadWordBoard(id);
    if (!board) {
        engine::Log::Error("Could not load WordBoard with the boardId: " + id);
        return false;
    }
    auto it = savedBoardStates_.find(id);
    if (it != savedBoardStates_.end() && !(it->second && MatchesBoard(*it->second, *board))) {
        engine::Log::Error("[GameManager] Dropped the saved play state of \"" + id +
                           "\": it does not match its board file; the level starts fresh.");
        savedBoardStates_.erase(it);
        it = savedBoardStates_.end();
    }
    const bool fresh = it == savedBoardStates_.end();
    if (fresh) it = savedBoardStates_.emplace(id, CreateNewBoardState(*board)).first;
    activeBoardState_ = it->second;
    Save();
    if (fresh) OnBoardStateCreated.Raise(id);
    SetupActiveBoard();
    // A state saved with every word found (the game closed while the last word flew) completes now,
    // as that flight would have, once the game screen is in front.
    const BoardState& state = *activeBoardState_;
    if (!state.foundWords.empty() &&
        std::all_of(state.foundWords.begin(), state.foundWords.end(), [](bool found) { return found; }))
        StartRoutine(CompleteResumedBoard(activeBoardState_));
    return true;
}

engine::Routine GameManager::CompleteResumedBoard(std::shared_ptr<BoardState> state) {
    // Waits until the game screen has been in front, still and without an overlay, for a moment.
    double settledSince = -1;
    while (true) {
        co_await engine::NextFrame();
        // Another board was set up meanwhile: that one decides for itself.
        if (activeBoardState_ != state) co_return;
        UIScreenController* screens = ScreenController();
        if (!screens) break;
        const bool ready = !screens->IsAnimating() && !animatingWord_ && !completeOverlayUp_ &&
                           screens->CurrentUIScreen() &&
                           screens->CurrentUIScreen()->id == UIScreenController::GameScreenId;
        const double now = GetScene().Time();
        if (!ready) {
            settledSince = -1;
            continue;
        }
        if (settledSince < 0) settledSince = now;
        if (now - settledSince >= kResumedCompletionDelay) break;
    }
    BoardComplete();
}

// The board cannot be finished when its tiles left no longer split into its unfound words. Only a
// proven dead end counts; an undecided search leaves the board alone.
bool GameManager::IsBoardStateStuck(const BoardState& state, bool asRestarted) {
    const int32_t n = state.wordBoardSize;
    if (n <= 0 || state.tileStates.size() != size_t(n) * size_t(n) ||
        state.tileLetters.size() != state.tileStates.size())
        return false;
    std::vector<char16_t> letters(state.tileStates.size(), u'\0');
    for (size_t i = 0; i < letters.size(); ++i) {
        const bool free = state.tileStates[i] == TileState::UsedButNotFound ||
                          (asRestarted && state.tileStates[i] == TileState::Found);
        if (free) letters[i] = state.tileLetters[i];
    }
    std::vector<std::u16string> words;
    for (size_t i = 0; i < state.words.size(); ++i)
        if (asRestarted || i >= state.foundWords.size() || !state.foundWords[i])
            words.push_back(state.words[i]);
    BoardSolver solver;
    return solver.Solve(n, letters, words) == BoardSolver::Result::Impossible;
}

std::shared_ptr<GameManager::BoardState> GameManager::CreateNewBoardState(const WordBoard& board) {
    auto state = std::make_shared<BoardState>();
    state->wordBoardId = board.id;
    state->wordBoardSize = board.size;
    state->words = board.words;
    state->nextHintIndex = 0;
    state->foundWords.assign(board.words.size(), false);
    state->tileLetters.reserve(board.wordTiles.size());
    state->tileStates.reserve(board.wordTiles.size());
    for (const WordBoard::WordTile& tile : board.wordTiles) {
        state->tileLetters.push_back(tile.hasLetter ? tile.letter : u'\0');
        state->tileStates.push_back(tile.hasLetter ? TileState::UsedButNotFound : TileState::NotUsed);
    }
    return state;
}

bool GameManager::MatchesBoard(const BoardState& state, const WordBoard& board) {
    if (state.wordBoardId != board.id || state.wordBoardSize != board.size || state.words != board.words ||
        state.tileLetters.size() != board.wordTiles.size() ||
        state.tileStates.size() != board.wordTiles.size())
        return false;
    for (size_t i = 0; i < board.wordTiles.size(); ++i) {
        const WordBoard::WordTile& tile = board.wordTiles[i];
        if (state.tileLetters[i] != (tile.hasLetter ? tile.letter : u'\0')) return false;
        if ((state.tileStates[i] == TileState::NotUsed) == tile.hasLetter) return false;
    }
    return true;
}

void GameManager::SetupActiveBoard() {
    if (!activeBoardState_) {
        engine::Log::Error("[GameManager] No activeBoardState when SetupActiveBoard was called.");
        return;
    }
    if (letterBoard) letterBoard->Setup(*activeBoardState_);
    if (wordGrid) wordGrid->Setup(*activeBoardState_);
    // Setting a board up takes every flying tile back without running its flight's end: no word is
    // in flight any more, and a flight of the old board must not finish on this one.
    animatingWord_ = false;
    ++boardSetups_;
    // A stuck state (from an older version, or any other route) is offered a restart, unless the
    // board itself cannot be solved, where a restart would not help either.
    activeBoardStuck_ =
        IsBoardStateStuck(*activeBoardState_, false) && !IsBoardStateStuck(*activeBoardState_, true);
    if (activeBoardStuck_)
        engine::Log::Warning("[GameManager] The board \"" + activeBoardState_->wordBoardId +
                             "\" can no longer be finished; offering a restart.");
}

void GameManager::OnWordFound(const std::u16string& word, const std::vector<LetterTile*>& letterTile,
                              bool foundAllWords) {
    BoardState* state = activeBoardState_.get();
    if (state) {
        for (LetterTile* tile : letterTile) {
            const int index = tile ? tile->TileIndex() : -1;
            if (index >= 0 && index < int(state->tileStates.size()))
                state->tileStates[size_t(index)] = TileState::Found;
        }
        for (size_t i = 0; i < state->words.size() && i < state->foundWords.size(); ++i)
            if (state->words[i] == word) state->foundWords[i] = true;
    }
    Save();
    animatingWord_ = true;
    engine::ComponentRef<GameManager> self(this);
    const int64_t setup = boardSetups_;
    OnTweenFinished finished = [self, foundAllWords, setup](engine::Node*, const std::vector<std::any>&) {
        GameManager* manager = self.Get();
        if (!manager || manager->boardSetups_ != setup) return;
        if (foundAllWords) manager->BoardComplete();
        manager->animatingWord_ = false;
    };
    if (wordGrid) wordGrid->FoundWord(word, letterTile, finished);
}

void GameManager::BoardComplete() {
    const std::string id = Utilities::FormatBoardId(activeCategory_, activeLevelIndex_);
    bool rewardGranted = false;
    if (activeCategory_ != dailyPuzzleId) {
        CategoryInfo* category = GetCategoryInfo(activeCategory_);
        if (category) {
            const int32_t done = GetCompletedLevelCount(*category);
            const int32_t levels = int32_t(category->levelInfos.size());
            auto marked = completedLevels_.find(id);
            const bool alreadyCompleted = marked != completedLevels_.end() && marked->second;
            if (!alreadyCompleted && done == levels - 1) {
                GrantHints(kCompletionRewardHints, true);
                rewardGranted = true;
            }
        }
    } else {
        nextDailyPuzzleAt_ = GetScene().GetClock().LocalNow().Date().AddDays(1);
        GrantHints(kCompletionRewardHints, true);
        rewardGranted = true;
    }
    LevelCompletion completion;
    completion.category = activeCategory_;
    completion.levelIndex = activeLevelIndex_;
    {
        auto marked = completedLevels_.find(id);
        completion.firstTime = marked == completedLevels_.end() || !marked->second;
    }
    completion.rewardGranted = rewardGranted;
    completion.categoryFinished = rewardGranted && activeCategory_ != dailyPuzzleId;
    completedLevels_[id] = true;
    activeBoardState_.reset();
    activeBoardStuck_ = false;
    savedBoardStates_.erase(id);
    // Every change of a completion reaches the file in one save: the reward, the mark, the countdown
    // (and its reset when an offer is due) and where CONTINUE resumes (the next level, or none at the
    // end of a category or after a daily), so a kill before the next level starts loses none of it.
    levelsToCompleteBeforeAd_ = std::max(levelsToCompleteBeforeAd_, 1) - 1;
    offerInterstitial_ = levelsToCompleteBeforeAd_ <= 0;
    if (offerInterstitial_) levelsToCompleteBeforeAd_ = adLevelCompleteAmount;
    CategoryInfo* category = GetCategoryInfo(activeCategory_);
    if (activeCategory_ == dailyPuzzleId || !category ||
        activeLevelIndex_ + 1 >= int32_t(category->levelInfos.size()))
        resumeLevel_ = std::make_pair(std::string(), -1);
    else
        resumeLevel_ = std::make_pair(activeCategory_, activeLevelIndex_ + 1);
    Save();
    PlayEffect(&QuillmoorGames::SoundManager::LvlDone);
    OnLevelCompleted.Raise(completion);
    completeOverlayUp_ = true;
    engine::ComponentRef<GameManager> self(this);
    if (UIScreenController* screens = ScreenController())
        screens->Show(
            UIScreenController::CompleteScreenId, false, true, true, TweenStyle::EaseOut,
            [self] {
                if (GameManager* manager = self.Get()) manager->OnCompleteScreenShown();
            },
            std::any(rewardGranted));
}

void GameManager::OnCompleteScreenShown() {
    CategoryInfo* category = GetCategoryInfo(activeCategory_);
    const bool daily = activeCategory_ == dailyPuzzleId;
    resumeLevel_.reset();
    if (daily || !category || activeLevelIndex_ + 1 >= int32_t(category->levelInfos.size())) {
        // The completion save already holds the cleared active level.
        activeCategory_.clear();
        activeLevelIndex_ = -1;
        if (UIScreenController* screens = ScreenController())
            screens->Show(daily ? UIScreenController::MainScreenId : UIScreenController::CategoriesScreenId,
                          true, false, false, TweenStyle::EaseOut, nullptr, std::any());
    } else if (!StartLevel(activeCategory_, activeLevelIndex_ + 1)) {
        // The finished board stays below the overlay: go back to the level list instead, and say why.
        MessageBanner::Post(MessageBanner::LevelNotLoaded);
        if (UIScreenController* screens = ScreenController())
            screens->Show(UIScreenController::CategoryLevelsScreenId, true, false, false, TweenStyle::EaseOut,
                          nullptr, std::any(activeCategory_));
    }
    StartRoutine(WaitThenHideCompleteScreen());
}

void GameManager::HideCompleteScreen() {
    completeOverlayUp_ = false;
    if (UIScreenController* screens = ScreenController())
        screens->HideOverlay(UIScreenController::CompleteScreenId, true, TweenStyle::EaseIn, nullptr);
}

engine::Routine GameManager::WaitThenHideCompleteScreen() {
    co_await engine::WaitSeconds(1.0);
    // The countdown was reset (and saved) at completion; here only the offer is made.
    if (offerInterstitial_) {
        offerInterstitial_ = false;
        if (GetScene().GetPrefs().GetString("IsCanShow", "true") == "true" && AdsController::Exists()) {
            engine::ComponentRef<GameManager> self(this);
            const bool shown = AdsController::Instance()->ShowInterstitialAd([self] {
                if (GameManager* manager = self.Get()) manager->HideCompleteScreen();
            });
            if (shown) {
                co_await engine::WaitSeconds(1.0);
                co_return;
            }
        }
    }
    HideCompleteScreen();
    co_await engine::WaitSeconds(1.0);
}

void GameManager::RestartBoard() {
    if (!activeBoardState_) return;
    PlayEffect(&QuillmoorGames::SoundManager::button);
    BoardState& state = *activeBoardState_;
    std::fill(state.foundWords.begin(), state.foundWords.end(), false);
    for (TileState& tile : state.tileStates)
        if (tile == TileState::Found) tile = TileState::UsedButNotFound;
    Save();
    SetupActiveBoard();
}

bool GameManager::RestoreBoardState(const BoardState& state) {
    if (!activeBoardState_ || state.wordBoardId != activeBoardState_->wordBoardId ||
        state.wordBoardSize != activeBoardState_->wordBoardSize || state.words != activeBoardState_->words ||
        state.tileLetters != activeBoardState_->tileLetters)
        return false;
    *activeBoardState_ = state;
    Save();
    SetupActiveBoard();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Hints

void GameManager::DisplayNextHint() {
    if (!activeBoardState_ || currentHints_ <= 0 || !wordGrid) return;
    int wordIndex = -1;
    int letterIndex = -1;
    int nextHintIndex = activeBoardState_->nextHintIndex;
    if (!wordGrid->DisplayNextHint(nextHintIndex, wordIndex, letterIndex)) return;
    activeBoardState_->nextHintIndex = nextHintIndex;
    PlayEffect(&QuillmoorGames::SoundManager::Hintuse);
    --currentHints_;
    activeBoardState_->hintLettersShown.emplace_back(wordIndex, letterIndex);
    Save();
    if (letterBoard) letterBoard->ShowHintedTile(wordIndex, letterIndex);
    OnHintSpent.Raise(wordIndex, letterIndex);
}

void GameManager::AddHint() {
    GrantHints(kCompletionRewardHints, true);
    Save();
}

void GameManager::DoneVideoAds() {
    GrantHints(5, false);
    Save();
}

void GameManager::GrantHints(int32_t amount, bool withSound) {
    if (withSound) PlayEffect(&QuillmoorGames::SoundManager::AddHint);
    // Saturates: a count at the top stays there instead of wrapping.
    currentHints_ = int32_t(std::clamp<int64_t>(int64_t(currentHints_) + amount, 0, kMaxHints));
}

// ---------------------------------------------------------------------------------------------------
// Daily puzzle

bool GameManager::StartDailyPuzzle() {
    if (dailyPuzzles.empty()) return false;
    if (activeDailyPuzzleIndex_ != -1) {
        if (GetScene().GetClock().LocalNow() < nextDailyPuzzleAt_)
            return StartLevel(dailyPuzzleId, activeDailyPuzzleIndex_);
        const std::string id = Utilities::FormatBoardId(dailyPuzzleId, activeDailyPuzzleIndex_);
        savedBoardStates_.erase(id);
        completedLevels_.erase(id);
    }
    activeDailyPuzzleIndex_ = engine::GeneralRandom::Source().Below(int32_t(dailyPuzzles.size()));
    return StartLevel(dailyPuzzleId, activeDailyPuzzleIndex_);
}

// ---------------------------------------------------------------------------------------------------
// Save file
//
// One JSON object on one line, written by Utilities::ConvertToJsonString (booleans True/False, no
// escaping) and always replaced whole and atomically. The reader is LenientJsonReader. An existing
// file that cannot be used is moved aside rather than overwritten; one bad play state is dropped on
// its own.

JsonValue GameManager::ConvertBoardStateToJson(const BoardState& boardState) const {
    JsonValue json = JsonValue::EmptyMap();
    json.Add("wordBoardId", boardState.wordBoardId);
    json.Add("wordBoardSize", boardState.wordBoardSize);
    json.Add("nextHintIndex", boardState.nextHintIndex);
    JsonValue words = JsonValue::EmptyList();
    for (const std::u16string& word : boardState.words) words.Append(Utf8(word));
    json.Add("words", std::move(words));
    JsonValue found = JsonValue::EmptyList();
    for (bool f : boardState.foundWords) found.Append(f);
    json.Add("foundWords", std::move(found));
    JsonValue states = JsonValue::EmptyList();
    for (TileState s : boardState.tileStates) states.Append(static_cast<int32_t>(s));
    json.Add("tileStates", std::move(states));
    JsonValue letters = JsonValue::EmptyList();
    for (char16_t letter : boardState.tileLetters) letters.Append(LetterText(letter));
    json.Add("tileLetters", std::move(letters));
    JsonValue hints = JsonValue::EmptyList();
    for (const auto& [word, letter] : boardState.hintLettersShown)
        hints.Append(std::to_string(word) + "," + std::to_string(letter));
    json.Add("hintLetters", std::move(hints));
    return json;
}

void GameManager::Save() {
    JsonValue json = JsonValue::EmptyMap();
    json.Add("currentHints", currentHints_);
    json.Add("activeCategory", resumeLevel_ ? resumeLevel_->first : activeCategory_);
    json.Add("activeLevelIndex", resumeLevel_ ? resumeLevel_->second : activeLevelIndex_);
    json.Add("ActiveDailyPuzzleIndex", activeDailyPuzzleIndex_);
    json.Add("NextDailyPuzzleAt", nextDailyPuzzleAt_.ToYmd());
    json.Add("LevelsToCompleteBeforeAd", levelsToCompleteBeforeAd_);
    JsonValue states = JsonValue::EmptyList();
    for (const auto& [id, state] : savedBoardStates_)
        if (state) states.Append(ConvertBoardStateToJson(*state));
    json.Add("savedBoardStates", std::move(states));
    JsonValue completed = JsonValue::EmptyList();
    for (const auto& [id, done] : completedLevels_)
        if (done) completed.Append(id);
    json.Add("completedLevels", std::move(completed));

    std::string error;
    engine::MakeDirectories(DataFolder());
    const bool written =
        engine::WriteTextFileAtomic(SaveDataPath(), Utilities::ConvertToJsonString(json), &error);
    const int cause = errno;
    // The player is told while saves fail (StorageNotice); the next change of progress tries again,
    // and the first save that works clears the notice.
    engine::StorageStatus::Report("save file", written
                                                   ? engine::StorageFailure::None
                                                   : engine::StorageStatus::FromError(cause, DataFolder()));
    if (!written)
        engine::Log::Error("[GameManager] Could not write the save file " + SaveDataPath() + ": " + error +
                           " (the previous save file is kept).");
}

namespace {

// Why a value under `key` cannot be used, for the error lines.
std::string Expected(const std::string& key, const char* what) {
    return "\"" + key + "\" is not " + what;
}

}  // namespace

namespace {
// The save writer does not escape, so a text holding a double quote or a backslash would make the
// next save unreadable: such texts are refused on loading.
bool Writable(const std::string& text) {
    return text.find_first_of("\"\\") == std::string::npos;
}
}  // namespace

std::shared_ptr<GameManager::BoardState> GameManager::CreateBoardStateFromJson(const JsonValue& json,
                                                                               std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return std::shared_ptr<BoardState>();
    };
    if (!json.AsMap()) return fail("the play state is not an object");
    auto state = std::make_shared<BoardState>();

    std::optional<std::string> id = json["wordBoardId"].ReadText();
    if (!id || id->empty() || !Writable(*id)) return fail(Expected("wordBoardId", "a board id"));
    state->wordBoardId = *id;
    std::optional<int32_t> size = json["wordBoardSize"].ReadInt();
    if (!size || *size <= 0 || *size > WordBoard::kMaxSize)
        return fail(Expected("wordBoardSize", "a board side from 1 to 32"));
    state->wordBoardSize = *size;
    std::optional<int32_t> nextHint = json["nextHintIndex"].ReadInt();
    if (!nextHint) return fail(Expected("nextHintIndex", "an integer"));
    state->nextHintIndex = *nextHint;

    const JsonValue::List* words = json["words"].ReadList();
    if (!words || words->empty()) return fail(Expected("words", "a list of words"));
    std::set<std::u16string> seen;
    for (const JsonValue& w : *words) {
        std::optional<std::string> text = w.ReadText();
        std::optional<std::u16string> word = text ? WordBoard::WordFromUtf8(*text) : std::nullopt;
        if (!word || WordBoard::WordProblem(*word))
            return fail("\"words\" holds an entry that is not a word");
        if (!seen.insert(*word).second) return fail("\"words\" holds \"" + *text + "\" twice");
        state->words.push_back(std::move(*word));
    }
    const size_t wordCount = state->words.size();

    const JsonValue::List* found = json["foundWords"].ReadList();
    if (!found || found->size() != wordCount)
        return fail("\"foundWords\" does not hold one boolean per word");
    for (const JsonValue& f : *found) {
        std::optional<bool> value = f.ReadBool();
        if (!value) return fail("\"foundWords\" holds an entry that is not a boolean");
        state->foundWords.push_back(*value);
    }

    const int64_t cells = int64_t(*size) * int64_t(*size);
    const JsonValue::List* tileStates = json["tileStates"].ReadList();
    if (!tileStates || int64_t(tileStates->size()) != cells)
        return fail("\"tileStates\" does not hold " + std::to_string(cells) + " entries");
    for (const JsonValue& t : *tileStates) {
        std::optional<int32_t> value = t.ReadInt();
        if (!value || *value < 0 || *value > 2) return fail("\"tileStates\" holds a value outside 0..2");
        state->tileStates.push_back(static_cast<TileState>(*value));
    }
    const JsonValue::List* tileLetters = json["tileLetters"].ReadList();
    if (!tileLetters || int64_t(tileLetters->size()) != cells)
        return fail("\"tileLetters\" does not hold " + std::to_string(cells) + " entries");
    for (const JsonValue& l : *tileLetters) {
        std::optional<std::string> text = l.ReadText();
        std::optional<std::u16string> letter = text ? WordBoard::WordFromUtf8(*text) : std::nullopt;
        if (!letter || letter->size() != 1 || !Writable(*text))
            return fail("\"tileLetters\" holds an entry that is not one character");
        state->tileLetters.push_back((*letter)[0]);
    }

    // The letters on the board are exactly the letters of the words, and a cell has a letter exactly
    // when it is in use: otherwise the board could never be cleared.
    std::map<char16_t, int64_t> balance;
    for (size_t i = 0; i < state->tileLetters.size(); ++i) {
        const char16_t letter = state->tileLetters[i];
        if ((letter == u'\0') != (state->tileStates[i] == TileState::NotUsed))
            return fail("cell " + std::to_string(i) + " of \"tileStates\" and \"tileLetters\" disagree");
        if (letter != u'\0') ++balance[letter];
    }
    for (const std::u16string& word : state->words)
        for (char16_t c : word) --balance[c];
    for (const auto& [letter, count] : balance)
        if (count != 0) return fail("the tile letters do not spell the words");

    if (state->nextHintIndex < 0 || size_t(state->nextHintIndex) >= wordCount)
        return fail("\"nextHintIndex\" is not the index of a word");
    const JsonValue::List* hints = json["hintLetters"].ReadList();
    if (!hints) return fail(Expected("hintLetters", "a list"));
    for (const JsonValue& h : *hints) {
        std::optional<std::string> text = h.ReadText();
        const size_t comma = text ? text->find(',') : std::string::npos;
        std::optional<int32_t> word, letter;
        if (comma != std::string::npos) {
            word = JsonValue(text->substr(0, comma)).ReadInt();
            letter = JsonValue(text->substr(comma + 1)).ReadInt();
        }
        if (!word || !letter || *word < 0 || size_t(*word) >= wordCount || *letter < 0 ||
            size_t(*letter) >= state->words[size_t(*word)].size())
            return fail("\"hintLetters\" holds \"" + text.value_or("") +
                        "\", which is not a letter of a word");
        state->hintLettersShown.emplace_back(*word, *letter);
    }
    return state;
}

void GameManager::MoveUnusableSaveAside(const std::string& reason) {
    const std::string path = SaveDataPath();
    const std::string aside = engine::CorruptCopyPath(path);
    std::error_code failure;
    std::filesystem::rename(path, aside, failure);
    if (failure) {
        engine::Log::Error("[GameManager] The save file " + path + " cannot be used (" + reason +
                           ") and could not be moved aside (" + failure.message() +
                           "); starting as a new player, and the next save replaces it.");
        return;
    }
    engine::Log::Error("[GameManager] The save file " + path + " cannot be used (" + reason +
                       "); it was moved to " + aside + " and the game starts as a new player.");
}

void GameManager::KeepCopyOfSave(const std::string& text) {
    const std::string aside = engine::CorruptCopyPath(SaveDataPath());
    std::string error;
    if (engine::WriteTextFileAtomic(aside, text, &error))
        engine::Log::Error("[GameManager] The save file as it was read is kept in " + aside + ".");
    else
        engine::Log::Error("[GameManager] Could not keep a copy of the save file in " + aside + ": " + error);
}

bool GameManager::LoadSave() {
    const std::string path = SaveDataPath();
    engine::FileText read = engine::ReadFileText(path, kMaxSaveBytes);
    if (read.status == engine::FileText::Status::Missing) return false;
    if (read.status == engine::FileText::Status::TooLarge) {
        MoveUnusableSaveAside(read.problem + ", far more than any real save");
        return false;
    }
    // Anything but a regular file (a FIFO, a folder) is never read, so it cannot pass for "no save".
    if (!read.Ok()) {
        MoveUnusableSaveAside(read.problem);
        return false;
    }
    const std::optional<std::string> text = std::move(read.text);
    std::string parseError;
    std::optional<JsonValue> parsed = LenientJsonReader::Parse(*text, &parseError);
    if (!parsed) {
        MoveUnusableSaveAside("it is not readable JSON: " + parseError);
        return false;
    }
    const JsonValue& json = *parsed;
    if (!json.AsMap()) {
        MoveUnusableSaveAside("it does not hold a JSON object");
        return false;
    }

    // One rule for a top-level value that cannot be used: a counter outside its range is brought into
    // it, a value of the wrong kind takes that field's new-player value, and a play state of a board
    // the catalogue does not have is dropped. Each is logged, the rest of the file is kept, and so is
    // a copy of the file as read (damaged) before it is next rewritten.
    bool damaged = false;
    auto report = [&](const std::string& line) {
        engine::Log::Error("[GameManager] " + line);
        damaged = true;
    };
    auto counter = [&](const char* key, int32_t lowest, int32_t highest, bool toNearest, int32_t fallback) {
        const JsonValue& entry = json[key];
        const std::optional<int32_t> read = entry.ReadInt();
        const int64_t* wide = entry.AsInteger();  // an integer past 32 bits is out of range too
        if (!read && !wide) {
            const int32_t used = std::clamp(fallback, lowest, highest);
            report("\"" + std::string(key) + "\" in " + path + " is not an integer; using " +
                   std::to_string(used) + ".");
            return used;
        }
        const int64_t value = read ? int64_t(*read) : *wide;
        if (value >= lowest && value <= highest) return int32_t(value);
        const int32_t used = toNearest ? int32_t(std::clamp<int64_t>(value, lowest, highest))
                                       : std::clamp(fallback, lowest, highest);
        report("\"" + std::string(key) + "\" in " + path + " is " + std::to_string(value) + ", outside " +
               std::to_string(lowest) + ".." + std::to_string(highest) + "; using " + std::to_string(used) +
               ".");
        return used;
    };
    auto list = [&](const char* key, const char* dropped) -> const JsonValue::List& {
        static const JsonValue::List kNone;
        if (const JsonValue::List* items = json[key].ReadList()) return *items;
        report("\"" + std::string(key) + "\" in " + path + " is not a list; " + dropped + ".");
        return kNone;
    };

    currentHints_ = counter("currentHints", 0, kMaxHints, true, startingHints);
    const std::optional<std::string> category = json["activeCategory"].ReadText();
    if (!category) report("\"activeCategory\" in " + path + " is not a text; no level is active.");
    activeCategory_ = category.value_or("");
    activeLevelIndex_ = counter("activeLevelIndex", std::numeric_limits<int32_t>::min(),
                                std::numeric_limits<int32_t>::max(), true, 0);
    activeDailyPuzzleIndex_ =
        counter("ActiveDailyPuzzleIndex", -1, std::max(int32_t(dailyPuzzles.size()) - 1, 0), false, -1);
    const int32_t adAmount = std::max(adLevelCompleteAmount, 0);
    levelsToCompleteBeforeAd_ = counter("LevelsToCompleteBeforeAd", 0, adAmount, true, adAmount);

    // Only boards of the catalogue are played; a state of any other would be rewritten for ever.
    std::set<std::string> boards;
    for (const auto& c : CategoryInfos())
        if (c)
            for (int32_t i = 0; i < int32_t(c->levelInfos.size()); ++i)
                boards.insert(Utilities::FormatBoardId(c->name, i));
    savedBoardStates_.clear();
    const JsonValue::List& states = list("savedBoardStates", "no play state is read");
    for (size_t i = 0; i < states.size(); ++i) {
        std::string error;
        std::shared_ptr<BoardState> state = CreateBoardStateFromJson(states[i], &error);
        if (state && savedBoardStates_.count(state->wordBoardId))
            error = "a play state for \"" + state->wordBoardId + "\" was already read";
        else if (state && !boards.count(state->wordBoardId))
            error = "the catalogue has no such board";
        if (!state || !error.empty()) {
            const std::string id = states[i]["wordBoardId"].ReadText().value_or("");
            report("Dropped saved play state " + std::to_string(i + 1) +
                   (id.empty() ? std::string() : " (\"" + id + "\")") + " from " + path + ": " + error);
            continue;
        }
        savedBoardStates_.emplace(state->wordBoardId, std::move(state));
    }

    std::optional<std::string> date = json["NextDailyPuzzleAt"].ReadText();
    const engine::DateTime now = GetScene().GetClock().LocalNow();
    engine::DateTime at;
    if (date && date->empty()) {
        nextDailyPuzzleAt_ = now;
    } else if (date && engine::DateTime::TryParseYmd(*date, at)) {
        nextDailyPuzzleAt_ = at;
        // A completion sets tomorrow's midnight; anything past the one after (a clock that was wrong
        // once, an edited file) would lock the daily puzzle for as long.
        const engine::DateTime latest = now.Date().AddDays(2);
        if (at > latest) {
            report("\"NextDailyPuzzleAt\" in " + path + " is " + *date +
                   ", later than the midnight after tomorrow; using " + latest.ToYmd() + ".");
            nextDailyPuzzleAt_ = latest;
        }
    } else {
        report("\"NextDailyPuzzleAt\" in " + path +
               " is not a yyyyMMdd date; the daily puzzle is available now.");
        nextDailyPuzzleAt_ = now;
    }

    for (const JsonValue& entry : list("completedLevels", "no completed level is read")) {
        std::optional<std::string> id = entry.ReadText();
        if (!id || id->empty() || !Writable(*id)) {
            report("Dropped a completed level of " + path + " that is not a board id.");
            continue;
        }
        completedLevels_[*id] = true;
    }
    if (damaged) KeepCopyOfSave(*text);
    return true;
}

}  // namespace QuillmoorGames::WordGame
