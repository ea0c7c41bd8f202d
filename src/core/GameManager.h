#pragma once
// GameManager: owns the player's progress and drives a level from its start to its completion. It
// starts levels (board file in, play state created or resumed), hands the play state to the letter
// board and the word grid, books found words, records completions, grants hint rewards, moves on to
// the next level or back to a menu, and decides when an interstitial is offered. It holds the level
// catalogue, the hint count and the daily-puzzle schedule, and rewrites the save file after every
// change of progress. Screens read its state and call its operations; only it writes that state.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/AnswerGrid.h"
#include "core/BoardState.h"
#include "core/CategoryInfo.h"
#include "core/GameScreens.h"
#include "core/InterstitialOffer.h"
#include "core/LevelInfo.h"
#include "core/PlayBoard.h"
#include "core/PlayerNotice.h"
#include "core/SceneLink.h"
#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "services/MulticastEvent.h"
#include "services/ObjectPool.h"
#include "services/SingletonComponent.h"

namespace QuillmoorGames::WordGame {

class LetterTile;
class WordBoard;

class GameManager : public SingletonComponent<GameManager> {
  public:
    // The play state of one board (core/BoardState.h).
    using BoardState = WordGame::BoardState;
    using TileState = BoardState::TileState;
    using BoardStateMap = std::map<std::string, std::shared_ptr<BoardState>>;

    // --- scene data, set by the scene builder before the creation hook runs ---
    int32_t adLevelCompleteAmount = 0;  // completions from one interstitial offer to the next
    int32_t startingHints = 0;          // hints of a new player
    PlayBoard* letterBoard = nullptr;   // not owned; the scene's LetterBoard
    AnswerGrid* wordGrid = nullptr;     // not owned; the scene's WordGrid
    // The screen controller, the notice banner and the advert controller; each reads none when the
    // scene has none (the game manager then skips what it would have asked of it).
    SceneLink<GameScreens> screens;
    SceneLink<PlayerNotice> messageBanner;
    SceneLink<InterstitialOffer> adsController;
    NodeTemplate letterTilePrefab;  // recipe of one letter tile (a node with a LetterTile)
    std::vector<std::shared_ptr<CategoryInfo>> categoryInfos;  // display order
    std::vector<LevelInfo> dailyPuzzles;                       // the daily pool
    std::string dailyPuzzleIcon;             // asset path; becomes the daily category's cat_icon
    std::string dailyPuzzleDisplayName;      // shown name of the daily category
    static const std::string dailyPuzzleId;  // "DailyPuzzle"

    // Sane ranges no real play comes near. Hints are clamped to 0..kMaxHints when loaded and saturate
    // there when earned; a save file over kMaxSaveBytes is treated as unusable (moved aside, not lost).
    static constexpr int32_t kMaxHints = 99999;
    // Hints for a daily puzzle and for the first completion of a whole category; captions say this number.
    static constexpr int32_t kCompletionRewardHints = 3;
    static constexpr size_t kMaxSaveBytes = 4 * 1024 * 1024;

    // --- where the save file lives ---
    // The data folder (the app passes --data-dir or the per-user folder); "." until set.
    static void SetDataFolder(const std::string& folder);
    static const std::string& DataFolder();
    // <data folder>/save.dat
    static std::string SaveDataPath();

    // --- run-time state (read by anyone, written only here) ---
    // Pool of letter tiles shared by the letter board and the word grid; none before creation.
    ObjectPool* LetterTilePool() const { return letterTilePool_.get(); }
    int32_t CurrentHints() const { return currentHints_; }
    const std::string& ActiveCategory() const { return activeCategory_; }
    int32_t ActiveLevelIndex() const { return activeLevelIndex_; }
    int32_t ActiveDailyPuzzleIndex() const { return activeDailyPuzzleIndex_; }
    // The board being played (an entry of SavedBoardStates); none after a completion.
    BoardState* ActiveBoardState() const { return activeBoardState_.get(); }
    const BoardStateMap& SavedBoardStates() const { return savedBoardStates_; }
    const std::map<std::string, bool>& CompletedLevels() const { return completedLevels_; }
    bool AnimatingWord() const { return animatingWord_; }
    // The active board's tiles can no longer be split into its unfound words (checked whenever a board
    // is set up); the game screen then offers RestartBoard.
    bool ActiveBoardStuck() const { return activeBoardStuck_; }
    // How many times a board was set up (level starts, restarts); tells one showing of a board from
    // the next.
    int64_t BoardSetups() const { return boardSetups_; }
    // Whether `state` is proven impossible to finish; with `asRestarted`, as it would be after a restart.
    static bool IsBoardStateStuck(const BoardState& state, bool asRestarted);
    engine::DateTime NextDailyPuzzleAt() const { return nextDailyPuzzleAt_; }
    int32_t LevelsToCompleteBeforeAd() const { return levelsToCompleteBeforeAd_; }

    // --- catalogue ---
    // The designer's categories followed by the daily-puzzle category (appended on the first read).
    const std::vector<std::shared_ptr<CategoryInfo>>& CategoryInfos();
    // The daily-puzzle category over the daily pool, built on the first read; never none.
    CategoryInfo* DailyPuzzleInfo();
    void SetDailyPuzzleInfo(std::shared_ptr<CategoryInfo> info);
    // The first category with exactly this name, or none.
    CategoryInfo* GetCategoryInfo(const std::string& name);

    // --- notifications (synchronous, on the main thread, after the save that books the change) ---
    // What one completion achieved.
    struct LevelCompletion {
        std::string category;  // the completed level's category ("DailyPuzzle" for a daily)
        int32_t levelIndex = 0;
        bool firstTime = false;         // the level had not been completed before
        bool rewardGranted = false;     // the completion reward was paid
        bool categoryFinished = false;  // this completion made every level of a category done at last
    };
    // A level's board got a fresh play state (first start, a start after its completion, a saved state
    // that no longer matched its board file): the board id.
    MulticastEvent<const std::string&> OnBoardStateCreated;
    // A hint was spent: (word index, letter index) of the letter it showed.
    MulticastEvent<int32_t, int32_t> OnHintSpent;
    // A level was completed; raised before the completion overlay is asked for, so what it shows can
    // already count this completion.
    MulticastEvent<const LevelCompletion&> OnLevelCompleted;

    // --- operations ---
    // Makes the level active and sets its board up; does not change screens. A missing or refused
    // board file logs an error, leaves the previous board active and returns false: the caller then
    // keeps the player where they are and says so (MessageBanner).
    bool StartLevel(const std::string& category, int32_t levelIndex);
    // Resumes today's daily puzzle, or discards the old one and draws a new one from the pool. False
    // when no daily level could be set up (an empty pool, or its board cannot be loaded).
    bool StartDailyPuzzle();
    // Spends one hint when a letter can be revealed on the active board.
    void DisplayNextHint();
    // Turns every found word of the active board back to unfound; hinted letters stay.
    void RestartBoard();
    // Puts the active board's play state back to `state` (taken from it before a restart: the same
    // board), saves and sets the board up again. False, changing nothing, for any other board.
    bool RestoreBoardState(const BoardState& state);
    void AddHint();       // +3, with the AddHint sound
    void DoneVideoAds();  // +5, no sound

    bool IsLevelCompleted(const CategoryInfo& categoryInfo, int32_t levelIndex) const;
    int32_t GetCompletedLevelCount(const CategoryInfo& categoryInfo) const;

    // --- component hooks ---
    void Awake() override;
    void Start() override;

  private:
    friend class GameManagerTestAccess;

    void OnWordFound(const std::u16string& word, const std::vector<LetterTile*>& letterTile,
                     bool foundAllWords);
    void SetupActiveBoard();
    static std::shared_ptr<BoardState> CreateNewBoardState(const WordBoard& board);
    void BoardComplete();
    void OnCompleteScreenShown();
    engine::Routine WaitThenHideCompleteScreen();
    engine::Routine CompleteResumedBoard(std::shared_ptr<BoardState> state);
    void HideCompleteScreen();
    void ValidateActiveLevel();
    void GrantHints(int32_t amount, bool withSound);
    // Whether a saved play state still belongs to `board`: the same id, size, words and letters in the
    // same cells (a board file replaced by an update would otherwise resume unsolvable).
    static bool MatchesBoard(const BoardState& state, const WordBoard& board);

    // Save file (GameManagerSave.cpp; the text itself is SaveCodec's).
    void Save();
    bool LoadSave();
    void MoveUnusableSaveAside(const std::string& reason);
    void KeepCopyOfSave(const std::string& text);

    std::unique_ptr<ObjectPool> letterTilePool_;
    int32_t currentHints_ = 0;
    std::string activeCategory_;
    int32_t activeLevelIndex_ = 0;
    int32_t activeDailyPuzzleIndex_ = 0;
    std::shared_ptr<BoardState> activeBoardState_;
    BoardStateMap savedBoardStates_;
    std::map<std::string, bool> completedLevels_;
    bool animatingWord_ = false;
    bool activeBoardStuck_ = false;
    bool completeOverlayUp_ = false;  // from a completion until its overlay is sent away
    static constexpr double kResumedCompletionDelay = 0.4;  // seconds the game screen shows first
    int64_t boardSetups_ = 0;  // counts SetupActiveBoard calls; a flight only finishes on its own board
    engine::DateTime nextDailyPuzzleAt_;
    int32_t levelsToCompleteBeforeAd_ = 0;
    bool offerInterstitial_ = false;  // a completion reached the end of the countdown
    // Where CONTINUE resumes, written by the completion's save before the next level has started.
    std::optional<std::pair<std::string, int32_t>> resumeLevel_;
    std::shared_ptr<CategoryInfo> dailyPuzzleInfo_;
    bool dailyPuzzleInfoOverPool_ = false;  // the cache is ours and follows dailyPuzzles
};

}  // namespace QuillmoorGames::WordGame
