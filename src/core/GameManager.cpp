/*
 * Holds the parts of the game manager that surround a level: catalogue lookups, start-up, hints
 * and the choice of the daily puzzle. Awake loads the progress, or sets a new player's values, and
 * then prepares the boards; the scene fields must be filled before it runs. Lookups by name go
 * through CategoryInfos, which makes sure that the daily category is in the list. Hint changes end
 * in Save, and the daily puzzle ends in StartLevel like any other level.
 */
#include "core/GameManager.h"

#include <algorithm>

#include "core/CatalogueReader.h"
#include "core/Utilities.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "services/SoundManager.h"

// The game manager's catalogue, creation, hints and daily puzzle. Its level flow is in
// GameManagerFlow.cpp, the play states of boards in GameManagerBoards.cpp and the save file in
// GameManagerSave.cpp.

namespace QuillmoorGames::WordGame {

const std::string GameManager::dailyPuzzleId = CatalogueReader::kDailyPuzzleName;

namespace {

// A function-local static is built on first use, so the folder can be set or read at any time,
// even during the start-up of other static objects.
std::string& DataFolderStorage() {
    static std::string folder = ".";
    return folder;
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
    // Also rebuilds the category after SetDailyPuzzleInfo was given null, and then it follows the
    // pool again.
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
    // Looks for the daily category by pointer, not by name, so repeated calls append it only once.
    for (const auto& category : categoryInfos)
        if (category.get() == daily) present = true;
    if (!present && dailyPuzzleInfo_) categoryInfos.push_back(dailyPuzzleInfo_);
    return categoryInfos;
}

CategoryInfo* GameManager::GetCategoryInfo(const std::string& name) {
    // Entries may be null and are skipped.
    for (const auto& category : CategoryInfos())
        if (category && category->name == name) return category.get();
    return nullptr;
}

bool GameManager::IsLevelCompleted(const CategoryInfo& categoryInfo, int32_t levelIndex) const {
    // Searches with find instead of operator[], which would add an entry for every level asked
    // about. An entry stored as false counts as not completed.
    auto it = completedLevels_.find(Utilities::FormatBoardId(categoryInfo.name, levelIndex));
    return it != completedLevels_.end() && it->second;
}

int32_t GameManager::GetCompletedLevelCount(const CategoryInfo& categoryInfo) const {
    int32_t count = 0;
    // Walks the category's present levels, so a completion recorded for a level that is no longer
    // listed does not count.
    for (int32_t i = 0; i < int32_t(categoryInfo.levelInfos.size()); ++i)
        if (IsLevelCompleted(categoryInfo, i)) ++count;
    return count;
}

// ---------------------------------------------------------------------------------------------------
// Creation

void GameManager::Awake() {
    SingletonComponent<GameManager>::Awake();
    // The pool has to exist before the boards are initialized further down, because both take
    // their letter tiles from it.
    letterTilePool_ = std::make_unique<ObjectPool>(letterTilePrefab, 16, GetNode());
    savedBoardStates_.clear();
    completedLevels_.clear();
    if (!LoadSave()) {
        // -1 means that no daily puzzle has been drawn; StartDailyPuzzle relies on it. The
        // member's own default is 0, which is a real index.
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
        // The handler holds a component reference instead of a raw `this`, and looks the manager
        // up each time, so a word found after the manager is gone is ignored.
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
// Hints

void GameManager::DisplayNextHint() {
    if (!activeBoardState_ || currentHints_ <= 0 || !wordGrid) return;
    int wordIndex = -1;
    int letterIndex = -1;
    int nextHintIndex = activeBoardState_->nextHintIndex;
    // When the grid has no letter to reveal, nothing has been changed yet: the player keeps the
    // hint and the save file is not touched.
    if (!wordGrid->DisplayNextHint(nextHintIndex, wordIndex, letterIndex)) return;
    activeBoardState_->nextHintIndex = nextHintIndex;
    SoundManager::PlayEffect(&SoundManager::Hintuse);
    // The count, the search position and the revealed letter are all updated before Save, so a
    // reload cannot give the hint back or forget its letter. The tile and the event come after the
    // save, so listeners see the booked state.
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

// Does not save; the caller does, once it has made all its changes.
void GameManager::GrantHints(int32_t amount, bool withSound) {
    if (withSound) SoundManager::PlayEffect(&SoundManager::AddHint);
    // Saturates: a count at the top stays there instead of wrapping.
    currentHints_ = int32_t(std::clamp<int64_t>(int64_t(currentHints_) + amount, 0, kMaxHints));
}

// ---------------------------------------------------------------------------------------------------
// Daily puzzle

bool GameManager::StartDailyPuzzle() {
    if (dailyPuzzles.empty()) return false;
    // Until nextDailyPuzzleAt_ the drawn index is kept, so opening the daily puzzle again leads to
    // the same board.
    if (activeDailyPuzzleIndex_ != -1) {
        if (GetScene().GetClock().LocalNow() < nextDailyPuzzleAt_)
            return StartLevel(dailyPuzzleId, activeDailyPuzzleIndex_);
        const std::string id = Utilities::FormatBoardId(dailyPuzzleId, activeDailyPuzzleIndex_);
        // The new draw may pick the same index again, and its board id would then be the same.
        // Erasing both records first makes that board start fresh and uncompleted.
        savedBoardStates_.erase(id);
        completedLevels_.erase(id);
    }
    // The pool is known not to be empty here, so the bound given to Below is at least 1.
    activeDailyPuzzleIndex_ = engine::GeneralRandom::Source().Below(int32_t(dailyPuzzles.size()));
    return StartLevel(dailyPuzzleId, activeDailyPuzzleIndex_);
}
}  // namespace QuillmoorGames::WordGame
