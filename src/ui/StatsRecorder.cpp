/*
 * Listens to the letter board and the game manager and keeps one open attempt per board id beside
 * the lifetime counts. Awake loads the file before Start subscribes, and the handlers that change
 * stats_ save at once. Update only adds play time in memory and sets unsaved_, leaving the write
 * to a later save. A completion takes the attempt out of the map and turns it into a daily result
 * or, the first time, an addition to the category's totals.
 */
#include "ui/StatsRecorder.h"

#include <algorithm>
#include <cmath>

#include "board/LetterBoard.h"
#include "core/Utilities.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "ui/UIScreenController.h"

namespace QuillmoorGames::WordGame {
namespace {

GameManager* Manager() {
    return GameManager::Exists() ? GameManager::Instance() : nullptr;
}

// Gives the word's position on the board, which is also its position in an attempt's marks, or -1
// when the board does not list it.
int WordIndex(const GameManager::BoardState& state, const std::u16string& word) {
    auto it = std::find(state.words.begin(), state.words.end(), word);
    return it == state.words.end() ? -1 : int(it - state.words.begin());
}

// How much help a mark tells of: a word found again after a restart keeps the most help it had.
int Help(char mark) {
    switch (mark) {
        case PlayerStats::kHinted:
            return 3;
        case PlayerStats::kAfterAnotherPath:
            return 2;
        case PlayerStats::kClean:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

void StatsRecorder::Awake() {
    SingletonComponent<StatsRecorder>::Awake();
    path_ = PlayerStats::PathIn(GameManager::DataFolder());
    stats_ = PlayerStats::Load(path_);
}

void StatsRecorder::Start() {
    // The callbacks capture this reference and check Get() on each call, instead of holding a raw
    // pointer to the component.
    engine::ComponentRef<StatsRecorder> self(this);
    if (letterBoard) {
        // Subscribed after the game manager, so a word is booked in the play state already.
        wordToken_ = letterBoard->OnWordFound.Subscribe(
            [self](const std::u16string& word, const std::vector<LetterTile*>&, bool) {
                if (StatsRecorder* r = self.Get()) r->OnWordFound(word);
            });
        refusedToken_ = letterBoard->OnTraceRefused.Subscribe([self](const std::u16string& word) {
            if (StatsRecorder* r = self.Get()) r->OnTraceRefused(word);
        });
        selectionToken_ = letterBoard->OnSelectedWordChanged.Subscribe([self](const std::u16string&) {
            if (StatsRecorder* r = self.Get()) r->lastActivity_ = r->GetScene().Time();
        });
    }
    if (GameManager* gm = Manager()) {
        hintToken_ = gm->OnHintSpent.Subscribe([self](int32_t, int32_t) {
            if (StatsRecorder* r = self.Get()) r->OnHintSpent();
        });
        completedToken_ = gm->OnLevelCompleted.Subscribe([self](const GameManager::LevelCompletion& c) {
            if (StatsRecorder* r = self.Get()) r->OnLevelCompleted(c);
        });
        createdToken_ = gm->OnBoardStateCreated.Subscribe([self](const std::string& id) {
            StatsRecorder* r = self.Get();
            if (!r) return;
            // A fresh play state starts a fresh attempt; time and help of an abandoned one go.
            if (r->stats_.attempts.erase(id)) r->Save();
        });
    }
}

void StatsRecorder::OnDestroy() {
    if (unsaved_) Save();  // the game is closing: keep the time played since the last change
    if (letterBoard) {
        letterBoard->OnWordFound.Unsubscribe(wordToken_);
        letterBoard->OnTraceRefused.Unsubscribe(refusedToken_);
        letterBoard->OnSelectedWordChanged.Unsubscribe(selectionToken_);
    }
    // Looked up again rather than remembered from Start, since the game manager may already be
    // gone when the scene closes.
    if (GameManager* gm = Manager()) {
        gm->OnHintSpent.Unsubscribe(hintToken_);
        gm->OnLevelCompleted.Unsubscribe(completedToken_);
        gm->OnBoardStateCreated.Unsubscribe(createdToken_);
    }
}

// Creates the attempt on first use. The pointer leads into stats_.attempts, so use it at once and
// do not keep it: a completion or a fresh play state erases the entry.
PlayerStats::Attempt* StatsRecorder::ActiveAttempt() {
    GameManager* gm = Manager();
    const GameManager::BoardState* state = gm ? gm->ActiveBoardState() : nullptr;
    if (!state || state->wordBoardId.empty()) return nullptr;
    // Only a new id is turned away at the limit; boards already in the map keep their attempt.
    if (stats_.attempts.size() >= PlayerStats::kMaxEntries && !stats_.attempts.count(state->wordBoardId))
        return nullptr;  // far past any catalogue: the file stays readable rather than complete
    PlayerStats::Attempt& attempt = stats_.attempts[state->wordBoardId];
    // A new attempt, or one whose marks do not match the board's word count, starts with every
    // word unfound. The handlers rely on this size when they index marks by word.
    if (attempt.marks.size() != state->words.size())
        attempt.marks.assign(state->words.size(), PlayerStats::kUnfound);
    return &attempt;
}

bool StatsRecorder::CountingPlayTime() const {
    GameManager* gm = Manager();
    if (!gm || !gm->ActiveBoardState() || !UIScreenController::Exists()) return false;
    const UIScreenController* screens = UIScreenController::Instance();
    const UIScreen* current = screens->CurrentUIScreen();
    if (!current || current->id != UIScreenController::GameScreenId || screens->IsAnimating()) return false;
    if (overlay) {
        const engine::Node* panel = overlay->RectT();
        // The overlay is out of view only when it sits its own width to either side, less half a
        // unit of tolerance: at width 1080, an x of 1079 still stops the clock and 1080 does not.
        if (std::fabs(panel->AnchoredPosition().x) < panel->Width() - 0.5f) return false;
    }
    return true;
}

void StatsRecorder::Update() {
    const double now = GetScene().Time();
    // Compares the number of set-ups rather than the board id, so setting up the same board again
    // also renews the activity time.
    if (GameManager* gm = Manager(); gm && gm->BoardSetups() != setups_) {
        setups_ = gm->BoardSetups();
        lastActivity_ = now;
    }
    // With idleSeconds at 60 and the last activity at time 100, time counts up to but not
    // including 160.
    const bool counting = CountingPlayTime() && now - lastActivity_ < idleSeconds;
    if (counting) {
        if (PlayerStats::Attempt* attempt = ActiveAttempt()) {
            attempt->seconds = std::min(attempt->seconds + GetScene().DeltaTime(), PlayerStats::kMaxSeconds);
            unsaved_ = true;
        }
    } else if (counting_ && unsaved_) {
        // Reached only on the frame where counting turns from on to off, by leaving or by idling,
        // so the file is not written every frame.
        Save();  // the player left the board: its time is kept
    }
    counting_ = counting;
}

void StatsRecorder::OnWordFound(const std::u16string& word) {
    // The lifetime count rises for every reported word; the mark below also needs an attempt and a
    // word the board lists.
    stats_.wordsFound = std::min<int64_t>(stats_.wordsFound + 1, PlayerStats::kMaxCount);
    GameManager* gm = Manager();
    const GameManager::BoardState* state = gm ? gm->ActiveBoardState() : nullptr;
    PlayerStats::Attempt* attempt = ActiveAttempt();
    const int index = state ? WordIndex(*state, word) : -1;
    if (attempt && index >= 0) {
        // Each shown hint letter is stored with its word's index first, so one entry with this
        // index makes the word hinted.
        const bool hinted = std::any_of(state->hintLettersShown.begin(), state->hintLettersShown.end(),
                                        [index](const auto& pair) { return pair.first == index; });
        char& mark = attempt->marks[size_t(index)];
        // A hint outweighs an earlier refusal, and a refusal outweighs a clean find.
        const char now =
            hinted ? PlayerStats::kHinted
            : mark == PlayerStats::kUnfoundAfterAnotherPath || mark == PlayerStats::kAfterAnotherPath
                ? PlayerStats::kAfterAnotherPath
                : PlayerStats::kClean;
        // Both unfound marks rank 0, so a first find replaces them, while a later kClean (1)
        // cannot replace kHinted (3).
        if (Help(now) > Help(mark)) mark = now;
    }
    Save();
}

void StatsRecorder::OnTraceRefused(const std::u16string& word) {
    GameManager* gm = Manager();
    const GameManager::BoardState* state = gm ? gm->ActiveBoardState() : nullptr;
    if (PlayerStats::Attempt* attempt = ActiveAttempt()) {
        // Added in 64 bits and capped before narrowing, so a counter at its limit stays there
        // instead of overflowing.
        attempt->anotherPaths =
            int32_t(std::min<int64_t>(int64_t(attempt->anotherPaths) + 1, PlayerStats::kMaxCount));
        const int index = state ? WordIndex(*state, word) : -1;
        // Only a plain unfound mark changes, so a word already found keeps its mark. The new mark
        // remembers the refusal until OnWordFound turns it into kAfterAnotherPath, or kHinted if
        // letters were shown.
        if (index >= 0 && attempt->marks[size_t(index)] == PlayerStats::kUnfound)
            attempt->marks[size_t(index)] = PlayerStats::kUnfoundAfterAnotherPath;
    }
    Save();
}

void StatsRecorder::OnHintSpent() {
    lastActivity_ = GetScene().Time();
    stats_.hintsSpent = std::min<int64_t>(stats_.hintsSpent + 1, PlayerStats::kMaxCount);
    if (PlayerStats::Attempt* attempt = ActiveAttempt())
        attempt->hints = int32_t(std::min<int64_t>(int64_t(attempt->hints) + 1, PlayerStats::kMaxCount));
    Save();
}

void StatsRecorder::OnLevelCompleted(const GameManager::LevelCompletion& completion) {
    // The attempt is looked up by the completion's own id, so this does not depend on which board
    // is active now.
    const std::string id = Utilities::FormatBoardId(completion.category, completion.levelIndex);
    PlayerStats::Attempt attempt;
    // Copied out before the erase, so the next play of this level starts from zero. With no entry
    // the default attempt is used.
    if (auto it = stats_.attempts.find(id); it != stats_.attempts.end()) {
        attempt = it->second;
        stats_.attempts.erase(it);
    }
    // Words booked before the stats knew of the board (an older version, a lost stats file) count
    // as found without help.
    for (char& mark : attempt.marks)
        if (Help(mark) == 0) mark = PlayerStats::kClean;
    // Cleared first, so a completion that earns nothing does not leave the previous achievement on
    // show.
    lastAchievement_.reset();
    if (completion.category == GameManager::dailyPuzzleId) {
        const engine::DateTime today = GetScene().GetClock().LocalNow();
        // Updates the stats and returns the streak, which is then stored in both the daily result
        // and the achievement.
        const int32_t streak = stats_.CountDailySolved(today);
        stats_.lastDaily = PlayerStats::DailyResult{today.Date().ToYmd(), attempt.seconds, attempt.hints,
                                                    attempt.anotherPaths, attempt.marks,   streak};
        lastAchievement_ = Achievement{true, completion.category, attempt.seconds, attempt.hints, 0, streak};
    } else if (completion.firstTime) {
        // Only a first completion gets here: replaying a level adds no time, hints or level to its
        // category, though its attempt has been removed above.
        PlayerStats::Totals& totals = stats_.categories[completion.category];
        totals.seconds = std::min(totals.seconds + attempt.seconds, PlayerStats::kMaxSeconds);
        totals.hints =
            int32_t(std::min<int64_t>(int64_t(totals.hints) + attempt.hints, PlayerStats::kMaxCount));
        totals.levels = int32_t(std::min<int64_t>(int64_t(totals.levels) + 1, PlayerStats::kMaxCount));
        // The totals are already updated, so the achievement includes the level just finished.
        if (completion.categoryFinished)
            lastAchievement_ =
                Achievement{false, completion.category, totals.seconds, totals.hints, totals.levels, 0};
    }
    Save();
}

void StatsRecorder::Save() {
    // Cleared before the write is tried; if it fails, the numbers stay in stats_ and go out with
    // the next save.
    unsaved_ = false;
    std::string error;
    engine::MakeDirectories(GameManager::DataFolder());
    if (!stats_.Save(path_, &error))
        engine::Log::Error("[StatsRecorder] Could not write the stats file " + path_ + ": " + error +
                           " (the previous file is kept).");
}

}  // namespace QuillmoorGames::WordGame
