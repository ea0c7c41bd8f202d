#include <algorithm>

#include "core/GameManager.h"
#include "core/Utilities.h"
#include "core/WordBoard.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "services/SoundManager.h"

// The game manager's level flow: a level from its start through found words to its completion, the
// completion overlay and the interstitial offer after it, and restarts.

namespace QuillmoorGames::WordGame {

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
        GameScreens* shown = screens.Get();
        if (!shown) break;
        const bool ready = !shown->IsAnimating() && !animatingWord_ && !completeOverlayUp_ &&
                           shown->CurrentScreenId() == GameScreens::GameScreenId;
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

void GameManager::OnWordFound(const std::u16string& word, const std::vector<LetterTile*>& letterTile,
                              bool foundAllWords) {
    BoardState* state = activeBoardState_.get();
    if (state) {
        for (LetterTile* tile : letterTile) {
            const int index = letterBoard ? letterBoard->TileIndexOf(tile) : -1;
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
    SoundManager::PlayEffect(&SoundManager::LvlDone);
    OnLevelCompleted.Raise(completion);
    completeOverlayUp_ = true;
    engine::ComponentRef<GameManager> self(this);
    if (GameScreens* shown = screens.Get())
        shown->Show(
            GameScreens::CompleteScreenId, false, true, true, TweenStyle::EaseOut,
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
        if (GameScreens* shown = screens.Get())
            shown->Show(daily ? GameScreens::MainScreenId : GameScreens::CategoriesScreenId, true, false,
                        false, TweenStyle::EaseOut, nullptr, std::any());
    } else if (!StartLevel(activeCategory_, activeLevelIndex_ + 1)) {
        // The finished board stays below the overlay: go back to the level list instead, and say why.
        if (PlayerNotice* banner = messageBanner.Get()) banner->Show(PlayerNotice::LevelNotLoaded);
        if (GameScreens* shown = screens.Get())
            shown->Show(GameScreens::CategoryLevelsScreenId, true, false, false, TweenStyle::EaseOut, nullptr,
                        std::any(activeCategory_));
    }
    StartRoutine(WaitThenHideCompleteScreen());
}

void GameManager::HideCompleteScreen() {
    completeOverlayUp_ = false;
    if (GameScreens* shown = screens.Get())
        shown->HideOverlay(GameScreens::CompleteScreenId, true, TweenStyle::EaseIn, nullptr);
}

engine::Routine GameManager::WaitThenHideCompleteScreen() {
    co_await engine::WaitSeconds(1.0);
    // The countdown was reset (and saved) at completion; here only the offer is made.
    if (offerInterstitial_) {
        offerInterstitial_ = false;
        InterstitialOffer* ads = adsController.Get();
        if (GetScene().GetPrefs().GetString("IsCanShow", "true") == "true" && ads) {
            engine::ComponentRef<GameManager> self(this);
            const bool shown = ads->ShowInterstitialAd([self] {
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
    SoundManager::PlayEffect(&SoundManager::button);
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
}  // namespace QuillmoorGames::WordGame
