#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>

#include "core/GameManager.h"
#include "core/SaveCodec.h"
#include "core/Utilities.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/StorageStatus.h"

// The game manager's save file: always replaced whole and atomically, its text made and read by
// SaveCodec. An existing file that cannot be used is moved aside rather than overwritten; one bad
// value is mended on its own, and a copy of the damaged file is kept.

namespace QuillmoorGames::WordGame {

void GameManager::Save() {
    SaveData save;
    save.currentHints = currentHints_;
    save.activeCategory = resumeLevel_ ? resumeLevel_->first : activeCategory_;
    save.activeLevelIndex = resumeLevel_ ? resumeLevel_->second : activeLevelIndex_;
    save.activeDailyPuzzleIndex = activeDailyPuzzleIndex_;
    save.nextDailyPuzzleAt = nextDailyPuzzleAt_;
    save.levelsToCompleteBeforeAd = levelsToCompleteBeforeAd_;
    save.savedBoardStates = savedBoardStates_;
    save.completedLevels = completedLevels_;

    std::string error;
    engine::MakeDirectories(DataFolder());
    const bool written = engine::WriteTextFileAtomic(SaveDataPath(), SaveCodec::Encode(save), &error);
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
    const std::string text = std::move(read.text);

    SaveRules rules;
    rules.maxHints = kMaxHints;
    rules.startingHints = startingHints;
    rules.dailyPuzzleCount = int32_t(dailyPuzzles.size());
    rules.adLevelCompleteAmount = adLevelCompleteAmount;
    for (const auto& c : CategoryInfos())
        if (c)
            for (int32_t i = 0; i < int32_t(c->levelInfos.size()); ++i)
                rules.boards.insert(Utilities::FormatBoardId(c->name, i));
    rules.now = GetScene().GetClock().LocalNow();
    rules.path = path;
    SaveDecoding decoded = SaveCodec::Decode(text, rules);
    if (!decoded.data) {
        MoveUnusableSaveAside(decoded.unusable);
        return false;
    }
    for (const std::string& line : decoded.problems) engine::Log::Error("[GameManager] " + line);

    SaveData& save = *decoded.data;
    currentHints_ = save.currentHints;
    activeCategory_ = save.activeCategory;
    activeLevelIndex_ = save.activeLevelIndex;
    activeDailyPuzzleIndex_ = save.activeDailyPuzzleIndex;
    levelsToCompleteBeforeAd_ = save.levelsToCompleteBeforeAd;
    savedBoardStates_ = std::move(save.savedBoardStates);
    nextDailyPuzzleAt_ = save.nextDailyPuzzleAt;
    for (const auto& [id, done] : save.completedLevels) completedLevels_[id] = done;
    // The file as read (damaged) is kept before it is next rewritten.
    if (!decoded.problems.empty()) KeepCopyOfSave(text);
    return true;
}

}  // namespace QuillmoorGames::WordGame
