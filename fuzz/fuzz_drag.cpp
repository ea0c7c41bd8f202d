// Drag input on a live board: the shipped game, one of its levels started afresh, then the input
// as a sequence of pointer events (presses, moves, releases; at tile centres with a jitter, or
// anywhere on the screen) with frames in between, so word flights, completions and the next
// level's set-up all happen in the middle of drags.
//
// Input: two bytes choose the level (category, index), then records of three bytes each:
//   op   bits 0-1: 0 press, 1 move, 2 release, 3 run frames (a % 6 + 1 of them)
//        bit 2: at the centre of cell a % (N x N), moved by (b - 128) / 8 pixels both ways;
//               else at (a, b) scaled over the whole screen. With bits 0-1 at 3: press and move
//               along the first b % 16 + 1 tiles of a greedy path of word a % words instead
//               (the pointer stays down)
//        bit 3: run one frame after the event
//
// Properties, after every frame: the selection is a chain of distinct touching tiles, all
// selected and unfound, spelling the selected word, and no other tile is selected; the selection
// line has one piece fewer than the selection and its cap shows exactly when something is
// selected; the board's found words are the play state's, and the cells marked found are exactly
// the letters of the found words, each on a found tile.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "HeadlessGame.h"
#include "core/WordBoard.h"
#include "services/ObjectPool.h"

using namespace QuillmoorGames::WordGame;

namespace {

std::string Where(const LetterBoard& board) {
    return "board of side " + std::to_string(board.CurrentBoardSize()) + ", selected \"" +
           WordBoard::WordToUtf8(board.SelectedWord()).value_or("?") + "\"";
}

void CheckSelection(const LetterBoard& board) {
    const int n = board.CurrentBoardSize();
    const std::vector<LetterTile*>& selected = board.SelectedLetterTiles();
    std::set<const LetterTile*> seen;
    std::u16string letters;
    for (size_t i = 0; i < selected.size(); ++i) {
        const LetterTile* tile = selected[i];
        FUZZ_CHECK(tile != nullptr, Where(board));
        FUZZ_CHECK(tile->Selected() && !tile->Found(),
                   "a selected tile that is found or not marked; " + Where(board));
        FUZZ_CHECK(seen.insert(tile).second, "a tile selected twice; " + Where(board));
        letters += tile->Letter();
        if (i > 0 && n > 0) {
            const int a = selected[i - 1]->TileIndex(), b = tile->TileIndex();
            FUZZ_CHECK(a != b && std::abs(a / n - b / n) <= 1 && std::abs(a % n - b % n) <= 1,
                       "consecutive selected tiles do not touch; " + Where(board));
        }
    }
    FUZZ_CHECK(letters == board.SelectedWord(),
               "the selected word is not the selected letters; " + Where(board));
    for (const LetterTile* tile : board.LetterTiles())
        FUZZ_CHECK(!tile || !tile->Selected() || seen.count(tile), "a tile selected outside the selection");

    if (!board.enableLine) return;
    size_t pieces = 0;
    if (const ObjectPool* pool = board.LineSegmentPool())
        for (const engine::NodeRef& ref : pool->InstantiatedObjects())
            if (const engine::Node* piece = ref.Get(); piece && piece->ActiveSelf()) ++pieces;
    FUZZ_CHECK(
        pieces == (selected.empty() ? 0 : selected.size() - 1),
        "line pieces " + std::to_string(pieces) + " for " + std::to_string(selected.size()) + " tiles");
    if (const engine::Node* cap = board.LineEnd())
        FUZZ_CHECK(cap->ActiveSelf() == !selected.empty(),
                   "the line's cap shows without a selection or hides with one");
}

void CheckAgainstPlayState(const LetterBoard& board, const GameManager& manager) {
    const GameManager::BoardState* state = manager.ActiveBoardState();
    if (!state || state->words != board.CurrentWords()) return;  // between levels
    const int n = board.CurrentBoardSize();
    FUZZ_CHECK(state->wordBoardSize == n && state->tileStates.size() == size_t(n) * size_t(n), Where(board));
    FUZZ_CHECK(board.LetterTiles().size() == state->tileStates.size(), Where(board));
    std::set<std::u16string> stateFound, boardFound(board.FoundWords().begin(), board.FoundWords().end());
    size_t foundLetters = 0;
    for (size_t w = 0; w < state->words.size(); ++w)
        if (state->foundWords[w]) {
            stateFound.insert(state->words[w]);
            foundLetters += state->words[w].size();
        }
    FUZZ_CHECK(stateFound == boardFound,
               "the board's found words differ from the play state's; " + Where(board));
    size_t foundCells = 0;
    for (size_t i = 0; i < state->tileStates.size(); ++i) {
        const LetterTile* tile = board.LetterTiles()[i];
        const GameManager::TileState s = state->tileStates[i];
        if (s == GameManager::TileState::Found) {
            ++foundCells;
            FUZZ_CHECK(tile && tile->Found(), "a cell marked found without a found tile; " + Where(board));
        } else if (s == GameManager::TileState::UsedButNotFound) {
            FUZZ_CHECK(tile && !tile->Found() && tile->Letter() == state->tileLetters[i],
                       "an unfound cell without its unfound tile; " + Where(board));
        }
    }
    FUZZ_CHECK(foundCells == foundLetters, "found cells " + std::to_string(foundCells) + " for " +
                                               std::to_string(foundLetters) + " found letters; " +
                                               Where(board));
}

void Check(fuzzsupport::HeadlessGame& game) {
    const LetterBoard* board = game.Game().board.letterBoard;
    if (!board) return;
    CheckSelection(*board);
    CheckAgainstPlayState(*board, game.Manager());
}

engine::Vec2 CellCentre(const LetterBoard& board, int cell) {
    const engine::Node* node = board.GridCellObjects()[size_t(cell)];
    const engine::Vec2 c = node->GetLocalRect().Center();
    const engine::Vec3 p = engine::LocalToScreen(*node).TransformPoint({c.x, c.y, 0});
    return {p.x, p.y};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::QuietLog();
    static const std::filesystem::path& folder = fuzzsupport::GameDataFolder();
    if (size < 2) return 0;
    // A new player each time, so that an input replays alone exactly as it ran.
    fuzzsupport::EmptyFolder(folder);
    fuzzsupport::HeadlessGame game(fuzzsupport::ShippedSceneData(LETTERLOOM_ASSETS_DIR "/scene.json"));

    std::vector<const CategoryInfo*> categories;
    for (const auto& c : game.Manager().CategoryInfos())
        if (c && !c->levelInfos.empty()) categories.push_back(c.get());
    if (categories.empty()) return 0;
    const CategoryInfo& category = *categories[data[0] % categories.size()];
    game.ShowScreen(UIScreenController::MainScreenId);
    game.Manager().StartLevel(category.name, int32_t(data[1] % category.levelInfos.size()));
    game.Manager().RestartBoard();
    game.ShowScreen(UIScreenController::GameScreenId);
    Check(game);

    engine::Scene& scene = *engine::Scene::Current();
    for (size_t i = 2; i + 3 <= size; i += 3) {
        const uint8_t op = data[i], a = data[i + 1], b = data[i + 2];
        const LetterBoard* board = game.Game().board.letterBoard;
        if ((op & 7) == 7 && board && !board->CurrentWords().empty()) {
            // Press and trace an unfound word's tiles, leaving the pointer down.
            const std::u16string& word = board->CurrentWords()[a % board->CurrentWords().size()];
            const std::vector<int> path = game.GreedyPath(word);
            for (size_t k = 0; k < path.size() && k < size_t(b % 16 + 1); ++k) {
                const engine::Vec2 p = CellCentre(*board, path[k]);
                if (k == 0) {
                    scene.PushPointer({engine::PointerEvent::Type::Down, p});
                    scene.PushPointer({engine::PointerEvent::Type::Move, p + engine::Vec2{14, 0}});
                }
                scene.PushPointer({engine::PointerEvent::Type::Move, p});
            }
            if (op & 8) {
                game.Frames(1);
                Check(game);
            }
            continue;
        }
        if ((op & 3) == 3) {
            for (int f = 0; f < a % 6 + 1; ++f) {
                game.Frames(1);
                Check(game);
            }
            continue;
        }
        engine::Vec2 p{float(a) / 255.0f * float(scene.ScreenWidth()),
                       float(b) / 255.0f * float(scene.ScreenHeight())};
        const size_t cells = board ? board->GridCellObjects().size() : 0;
        if ((op & 4) && cells > 0) {
            const float jitter = (float(b) - 128.0f) / 8.0f;
            p = CellCentre(*board, int(a % cells)) + engine::Vec2{jitter, -jitter};
        }
        const engine::PointerEvent::Type type = (op & 3) == 0   ? engine::PointerEvent::Type::Down
                                                : (op & 3) == 1 ? engine::PointerEvent::Type::Move
                                                                : engine::PointerEvent::Type::Up;
        scene.PushPointer({type, p});
        if (op & 8) {
            game.Frames(1);
            Check(game);
        }
    }
    scene.PushPointer({engine::PointerEvent::Type::Up, {0, 0}});
    game.Frames(1);
    Check(game);
    game.Frames(6);  // flights land, a completion moves on
    Check(game);
    return 0;
}
