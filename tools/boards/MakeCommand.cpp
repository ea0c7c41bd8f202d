// letterloom-boards make: one board from the words given, checked and printed as its board-file line.
#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <thread>

#include "BoardChecker.h"
#include "Commands.h"
#include "core/WordBoard.h"
#include "engine/Random.h"
#include "generator/BoardSearch.h"
#include "generator/WordBoardCreator.h"

namespace QuillmoorGames::WordGame::tool {

namespace {

// The words as given; a usage error's exit code when one is not a word, is given twice, or they are
// too many letters for a board.
int ReadWords(const std::vector<std::string>& texts, std::vector<std::u16string>& words) {
    std::set<std::u16string> seen;
    size_t letters = 0;
    for (const std::string& text : texts) {
        std::optional<std::u16string> word = WordBoard::WordFromUtf8(text);
        if (!word) return UsageError("the word \"" + text + "\" is not valid UTF-8");
        if (std::optional<std::string> problem = WordBoard::WordProblem(*word))
            return UsageError("the word \"" + text + "\" " + *problem);
        if (!seen.insert(*word).second) return UsageError("the word \"" + text + "\" is given twice");
        letters += word->size();
        words.push_back(std::move(*word));
    }
    constexpr size_t kMaxLetters = size_t(WordBoard::kMaxSize) * size_t(WordBoard::kMaxSize);
    if (letters > kMaxLetters)
        return UsageError("the words have " + std::to_string(letters) + " letters; a board holds at most " +
                          std::to_string(kMaxLetters));
    return kOk;
}

// Starts the job the options ask for: with the step budget from `firstSeed`, else with the seed and
// the restart time given.
bool StartJob(WordBoardCreator& creator, const MakeArgs& args, const std::vector<std::u16string>& words,
              bool seedGiven, bool restartGiven, bool stepBudget, int32_t firstSeed,
              const OnBoardFinished& callback) {
    if (stepBudget)
        return creator.StartCreatingBoardWithRestartSteps(args.id, words, firstSeed, args.restartSteps,
                                                          callback);
    if (seedGiven && restartGiven) {
        // Restarts need fresh seeds: the given seed then fixes the sequence they are drawn from.
        engine::GeneralRandom::Seed(static_cast<uint32_t>(args.seed));
        return creator.StartCreatingBoard(args.id, words, callback, args.restartMs);
    }
    if (seedGiven)
        return creator.StartCreatingBoard(args.id, words, static_cast<int32_t>(args.seed), callback);
    if (restartGiven) return creator.StartCreatingBoard(args.id, words, callback, args.restartMs);
    return creator.StartCreatingBoard(args.id, words, callback);
}

// The finished board, checked, on stdout; what reproduces it on stderr.
int Report(const WordBoard& result, const MakeArgs& args, const std::vector<std::u16string>& words,
           bool stepBudget, int32_t firstSeed, int64_t elapsedMs) {
    if (result.boardState != WordBoard::BoardState::DoneSuccess) {
        std::fprintf(stderr, "letterloom-boards: the search found no board for these words (seed %d)\n",
                     result.randSeed);
        return kFailed;
    }
    std::string why;
    const std::optional<std::string> text = result.ToBoardFile(&why);
    if (!text) {
        std::fprintf(stderr, "letterloom-boards: the board cannot be written: %s\n", why.c_str());
        return kFailed;
    }
    const std::vector<std::string> problems = BoardChecker::Check(*text, args.id, &words);
    if (!problems.empty()) {
        std::fprintf(stderr, "letterloom-boards: the generated board failed its check: %s\n",
                     problems.front().c_str());
        return kFailed;
    }
    std::printf("%s\n", text->c_str());
    if (stepBudget) {
        // What reproduces the board: the first seed and the budget; the attempt count is for the reader.
        BoardSearch::AttemptSeeds seeds(firstSeed);
        int64_t attempts = 1;
        while (seeds.Next() != result.randSeed) ++attempts;
        std::fprintf(stderr, "seed %d, restart steps %lld, %lld attempt%s, %lld ms\n", firstSeed,
                     static_cast<long long>(args.restartSteps), static_cast<long long>(attempts),
                     attempts == 1 ? "" : "s", static_cast<long long>(elapsedMs));
    } else {
        std::fprintf(stderr, "seed %d, %lld ms\n", result.randSeed, static_cast<long long>(elapsedMs));
    }
    return kOk;
}

}  // namespace

int RunMake(const MakeArgs& args, bool seedGiven, bool restartGiven, bool stepsGiven, bool timeoutGiven) {
    if (restartGiven && stepsGiven && args.restartSteps > 0)
        return UsageError("--restart-ms and --restart-steps exclude each other");
    if (std::optional<std::string> problem = WordBoard::IdProblem(args.id))
        return UsageError("--id " + *problem);
    std::vector<std::u16string> words;
    if (const int status = ReadWords(args.words, words); status != kOk) return status;

    WordBoardCreator creator;
    std::shared_ptr<WordBoard> result;
    auto callback = [&result](const std::shared_ptr<WordBoard>& board) { result = board; };
    // The step budget unless time-based restarts were asked for; --restart-steps 0 turns it off.
    const bool stepBudget = !restartGiven && args.restartSteps > 0;
    const int32_t firstSeed =
        seedGiven ? static_cast<int32_t>(args.seed) : engine::GeneralRandom::Source().Below(2147483647);
    if (!StartJob(creator, args, words, seedGiven, restartGiven, stepBudget, firstSeed, callback))
        return kFailed;

    const auto begin = std::chrono::steady_clock::now();
    auto elapsedMs = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin)
            .count();
    };
    while (!result) {
        creator.Update();
        if (result) break;
        if (timeoutGiven && elapsedMs() >= args.timeoutMs) {
            creator.AbortBoardCreation(args.id);
            std::fprintf(stderr, "letterloom-boards: no board within %lld ms\n",
                         static_cast<long long>(args.timeoutMs));
            return kFailed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return Report(*result, args, words, stepBudget, firstSeed, elapsedMs());
}

}  // namespace QuillmoorGames::WordGame::tool
