/*
 * Runs the letter board: it lays out the tiles, follows a drag across them, judges the traced word
 * and draws the line. Setup fills letterTiles row by row, and the index into that list is the cell
 * number used by selection, solver and hints alike. UpdateSelectedTiles turns screen positions
 * into additions to or removals from the selection, and TrySelectWord ends the trace by accepting,
 * refusing or dropping it. The tile list and the word of a selection change together, followed by
 * a line update and then the change event. Initialize must run before Setup for the line to be
 * drawn.
 */
#include "board/LetterBoard.h"

#include <algorithm>
#include <cmath>

#include "board/BoardSound.h"
#include "board/LetterTile.h"
#include "core/GameManager.h"
#include "engine/Canvas.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ScreenSpace.h"
#include "services/Tween.h"

namespace QuillmoorGames::WordGame {

namespace {

constexpr int kLineSegmentPoolSize = 5;

// A tile taken back while it is still flying into the word grid must not carry on flying once it is
// reused on the next board.
void StopFlight(engine::Node* tile) {
    for (TweenType t : {TweenType::PositionX, TweenType::PositionY, TweenType::ScaleX, TweenType::ScaleY})
        Tween::RemoveTween(tile, t);
}

}  // namespace

// Prepares the line pieces. Both recipes depend on lineContainer and the cap may be absent, so the
// drawing code checks the pool and the cap before using them.
void LetterBoard::Initialize() {
    letterTiles.clear();
    selectedLetterTiles.clear();
    currentWords.clear();
    foundWords.clear();
    gridCellObjects.clear();
    lineSegmentPool = std::make_unique<ObjectPool>(lineSegmentPrefab, kLineSegmentPoolSize, lineContainer);
    lineEnd = nullptr;
    if (lineEndPrefab && lineContainer) {
        lineEnd = lineEndPrefab(lineContainer);
        if (lineEnd) {
            // A recipe may build its node elsewhere; line positions are only right in the frame of
            // lineContainer.
            if (lineEnd->Parent() != lineContainer) lineEnd->SetParent(lineContainer, false);
            lineEnd->SetActive(false);
            GetNode()->GetScene().FlushAwake();
        }
    }
}

void LetterBoard::Setup(const BoardState& boardState) {
    using TileState = BoardState::TileState;
    // Must come before the lists are cleared: Reset walks letterTiles to take the old tiles back.
    Reset();
    letterTiles.clear();
    selectedLetterTiles.clear();
    selectedWord.clear();

    const int n = boardState.wordBoardSize;
    currentBoardSize = n;
    // Zero makes the touch square in TileAt empty, so a board that cannot be laid out has nothing
    // to hit.
    currentTileSize = 0;
    if (n <= 0) {
        engine::Log::Error("[LetterBoard] Cannot set up board \"" + boardState.wordBoardId + "\" of size " +
                           std::to_string(n) + ".");
    } else if (letterTileContainer) {
        engine::Node* container = letterTileContainer->GetNode();
        const engine::Vec2 size = container->Size();
        const float t = tileSpacing;
        // Subtracts the n - 1 gaps and divides the rest among n cells, taking the tighter
        // direction so that cells stay square. For 960 x 960, a gap of 16 and n = 4 this is (960 -
        // 48) / 4 = 228.
        const float s =
            std::min((size.x - t * float(n - 1)) / float(n), (size.y - t * float(n - 1)) / float(n));
        currentTileSize = s;
        letterTileContainer->cellSize = {s, s};
        letterTileContainer->spacing = {t, t};
        letterTileContainer->constraintCount = n;

        ObjectPool* pool = GameManager::Exists() ? GameManager::Instance()->LetterTilePool() : nullptr;
        if (!pool) engine::Log::Error("[LetterBoard] No letter tile pool; the board shows no tiles.");
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                // Row-major cell number: row 1, column 2 of a 4 x 4 board is 6. CheckCanSelectTile
                // undoes this with / and %.
                const size_t k = size_t(r) * size_t(n) + size_t(c);
                engine::Node* cell = container->CreateChild("grid_object", true);
                gridCellObjects.push_back(cell);

                // The length checks treat cells past the end of a short state list as empty. Only
                // letters still in play get a tile; the cell itself is created in each case so the
                // grid keeps its shape.
                const bool hasTile = k < boardState.tileStates.size() && k < boardState.tileLetters.size() &&
                                     boardState.tileStates[k] == TileState::UsedButNotFound;
                engine::Node* tileNode = hasTile && pool ? pool->GetObject() : nullptr;
                LetterTile* tile = tileNode ? tileNode->GetComponent<LetterTile>() : nullptr;
                if (!tile) {
                    // A null entry holds the place of the gap. Without it later tiles would slide
                    // down and no longer sit at their own tile index.
                    letterTiles.push_back(nullptr);
                    continue;
                }
                tile->SetTileIndex(int(k));
                tile->SetLetter(boardState.tileLetters[k]);
                tile->ShowLetter(boardState.tileLetters[k]);
                tile->SetLetterScale(1.0f);  // it may have shown its letter in a slot before
                // Parented to the cell and centred, so the tile follows wherever the layout puts
                // the cell.
                tileNode->SetParent(cell, false);
                tileNode->SetLocalPosition({0, 0, 0});
                tileNode->SetActive(true);
                const float w = tileNode->Width();
                // Fits the template to the cell: 228 / 200 gives 1.14. A width of 0 falls back to
                // 1 to avoid dividing by it.
                const float scale = w > 0 ? s / w : 1.0f;
                tileNode->SetLocalScale({scale, scale, 1});
                letterTiles.push_back(tile);
            }
        }
    }

    for (size_t i = 0; i < boardState.words.size(); ++i) {
        currentWords.push_back(boardState.words[i]);
        // A found list shorter than the word list leaves the remaining words unfound.
        if (i < boardState.foundWords.size() && boardState.foundWords[i])
            foundWords.push_back(boardState.words[i]);
    }
    UpdateLine();
}

// Takes the tiles off the board and removes the cells. It leaves letterTiles and the selection
// lists as they are; Setup clears them afterwards.
void LetterBoard::Reset() {
    for (LetterTile* tile : letterTiles) {
        if (!tile) continue;
        tile->StopEffects();
        tile->SetSelected(false);
        tile->SetFound(false);
        engine::Node* node = tile->GetNode();
        StopFlight(node);
        node->SetActive(false);
        // Pooled tiles are moved out of their cells before the cells are destroyed below, or they
        // would go with them.
        node->SetParent(GetNode(), false);
    }
    for (engine::Node* cell : gridCellObjects) {
        // Hidden at once so that a layout pass before the end of the frame already ignores it.
        cell->SetActive(false);
        cell->Destroy();
    }
    gridCellObjects.clear();
    currentWords.clear();
    foundWords.clear();
}

float LetterBoard::CanvasScaleFactor() const {
    const engine::Canvas* canvas = uiCanvas ? uiCanvas : GetNode()->GetComponentInParent<engine::Canvas>();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

// Hit test in screen space. The half side is the cell size times canvas scale, touch fraction and
// 0.5: 228 at scale 1 with 0.8 gives 91.2. Fractions below 1 leave free strips between tiles, so a
// diagonal drag can pass without catching a neighbour. If a large fraction makes squares overlap,
// the tile with the lowest index wins.
LetterTile* LetterBoard::TileAt(engine::Vec2 position) const {
    const float h = currentTileSize * CanvasScaleFactor() * tileTouchOffset * 0.5f;
    for (LetterTile* tile : letterTiles) {
        if (!tile) continue;
        const engine::Node* node = tile->GetNode();
        const engine::Vec2 centre = node->GetLocalRect().Center();
        const engine::Vec3 p = engine::LocalToScreen(*node).TransformPoint({centre.x, centre.y, 0});
        if (p.x - h < position.x && position.x < p.x + h && p.y - h < position.y && position.y < p.y + h)
            return tile;
    }
    return nullptr;
}

void LetterBoard::UpdateSelectedTiles(engine::Vec2 position) {
    LetterTile* hit = TileAt(position);
    if (!hit) return;
    // Back onto the tile before the last one: with the setting on, the last one comes off.
    const size_t n = selectedLetterTiles.size();
    // Needs at least two tiles, as there must be one before the last. With the setting off, the
    // call falls through to SelectTile, which refuses a tile already selected.
    if (dragBackToUndo && hit->Selected() && n >= 2 && selectedLetterTiles[n - 2] == hit) {
        RemoveLastSelected();
        return;
    }
    SelectTile(hit);
}

// Returns true only if the tile was added. Selected tiles are refused here, which matters because
// CheckCanSelectTile would accept the last tile as its own neighbour.
bool LetterBoard::SelectTile(LetterTile* tile) {
    if (!tile || tile->Selected() || tile->Found()) return false;
    if (!CheckCanSelectTile(tile->TileIndex())) return false;
    AddSelectedLetter(tile);
    return true;
}

void LetterBoard::RemoveLastSelected() {
    if (selectedLetterTiles.empty()) return;
    selectedLetterTiles.back()->SetSelected(false);
    PlayBoardSound(&SoundManager::DeSelectLetter);
    // List and word each lose their last entry, so they keep matching letter for letter. Line and
    // event follow once both are up to date.
    selectedLetterTiles.pop_back();
    if (!selectedWord.empty()) selectedWord.pop_back();
    UpdateLine();
    OnSelectedWordChanged.Raise(selectedWord);
}

void LetterBoard::ClearSelection() {
    // Returning early keeps an empty selection from playing a sound or raising the event.
    if (selectedLetterTiles.empty()) return;
    for (LetterTile* tile : selectedLetterTiles) tile->SetSelected(false);
    PlayBoardSound(&SoundManager::DeSelectLetter);
    selectedLetterTiles.clear();
    selectedWord.clear();
    UpdateLine();
    OnSelectedWordChanged.Raise(selectedWord);
}

// The first tile may be anywhere; later ones must touch the last, diagonals included. Rows and
// columns are compared separately so a trace cannot wrap round an edge: on a 4 x 4 board, cells 3
// and 4 are consecutive numbers but three columns apart.
bool LetterBoard::CheckCanSelectTile(int tileIndex) const {
    if (selectedLetterTiles.empty()) return true;
    const int n = currentBoardSize;
    if (n <= 0) return false;
    const int m = selectedLetterTiles.back()->TileIndex();
    const int rowDiff = std::abs(m / n - tileIndex / n);
    const int colDiff = std::abs(m % n - tileIndex % n);
    return rowDiff <= 1 && colDiff < 2;
}

void LetterBoard::AddSelectedLetter(LetterTile* tile) {
    tile->SetSelected(true);
    selectedLetterTiles.push_back(tile);
    selectedWord.push_back(tile->Letter());
    UpdateLine();
    OnSelectedWordChanged.Raise(selectedWord);
}

// Ends a trace in one of three ways. A listed, unfound word that leaves the rest solvable is
// found; one that does not is refused, with a flash and OnTraceRefused; anything else is dropped
// with a shake. In each case the selection ends up empty.
void LetterBoard::TrySelectWord() {
    bool accepted = false;
    bool refused = false;
    // An empty selection spells nothing, not even an empty listed word.
    if (!selectedLetterTiles.empty()) {
        auto listed = std::find(currentWords.begin(), currentWords.end(), selectedWord);
        if (listed != currentWords.end() &&
            std::find(foundWords.begin(), foundWords.end(), selectedWord) == foundWords.end()) {
            if (LeavesBoardSolvable(selectedWord, selectedLetterTiles)) {
                FoundWord(selectedWord, selectedLetterTiles);
                accepted = true;
            } else {
                refused = true;
            }
        }
    }
    // Copies are taken because the lists are cleared before the feedback runs. An accepted trace
    // leaves the copy empty, so its tiles neither flash nor shake.
    const std::vector<LetterTile*> traced = accepted ? std::vector<LetterTile*>() : selectedLetterTiles;
    const std::u16string word = selectedWord;
    for (LetterTile* tile : selectedLetterTiles) {
        tile->SetSelected(false);
        PlayBoardSound(&SoundManager::DeSelectLetter);
    }
    selectedLetterTiles.clear();
    selectedWord.clear();
    UpdateLine();
    OnSelectedWordChanged.Raise(selectedWord);
    for (LetterTile* tile : traced) {
        // Reduced motion drops the shake entirely, but a refusal still flashes, with the flag
        // passed on, so the player is told either way.
        if (refused)
            tile->Flash(!reduceMotion);
        else if (!reduceMotion)
            tile->Shake();
    }
    if (refused) OnTraceRefused.Raise(word);
}

// Asks the solver about the board as it stands before the word is taken: the tiles of the chain
// are still in the letters and the word is still among the unfound ones. The chain is passed as
// cell numbers in trace order.
bool LetterBoard::LeavesBoardSolvable(const std::u16string& word,
                                      const std::vector<LetterTile*>& chain) const {
    const int n = currentBoardSize;
    if (n <= 0) return true;
    std::vector<char16_t> letters(size_t(n) * size_t(n), u'\0');
    // Gaps and found tiles stay u'\0', so the grid keeps its n x n shape and cell numbers stay
    // valid.
    for (size_t i = 0; i < letterTiles.size() && i < letters.size(); ++i)
        if (letterTiles[i] && !letterTiles[i]->Found()) letters[i] = letterTiles[i]->Letter();
    std::vector<int32_t> cells;
    for (const LetterTile* tile : chain)
        if (tile) cells.push_back(tile->TileIndex());
    std::vector<std::u16string> unfound;
    for (const std::u16string& w : currentWords)
        if (std::find(foundWords.begin(), foundWords.end(), w) == foundWords.end()) unfound.push_back(w);
    return solver_.TakesTrace(n, std::move(letters), unfound, word, cells);
}

// Solves the board for all unfound words. On success paths[i] lists the cells for words[i], letter
// by letter; on failure both lists are emptied, so a caller cannot mistake half a result for an
// answer.
bool LetterBoard::SolveRemaining(std::vector<std::u16string>& words,
                                 std::vector<std::vector<int32_t>>& paths) const {
    words.clear();
    paths.clear();
    const int n = currentBoardSize;
    if (n <= 0) return false;
    std::vector<char16_t> letters(size_t(n) * size_t(n), u'\0');
    for (size_t i = 0; i < letterTiles.size() && i < letters.size(); ++i)
        if (letterTiles[i] && !letterTiles[i]->Found()) letters[i] = letterTiles[i]->Letter();
    for (const std::u16string& w : currentWords)
        if (std::find(foundWords.begin(), foundWords.end(), w) == foundWords.end()) words.push_back(w);
    if (solver_.Solve(n, letters, words, &paths) == BoardSolver::Result::Solved) return true;
    words.clear();
    paths.clear();
    return false;
}

// Returns -1 for no tile, which cannot clash with a cell number, as those start at 0.
int LetterBoard::TileIndexOf(const LetterTile* tile) const {
    return tile ? tile->TileIndex() : -1;
}

// Pulses a tile for one letter of an unfound word. Out-of-range indices and found words are
// ignored.
void LetterBoard::ShowHintedTile(int wordIndex, int letterIndex) {
    if (wordIndex < 0 || size_t(wordIndex) >= currentWords.size() || letterIndex < 0) return;
    const std::u16string& word = currentWords[size_t(wordIndex)];
    if (size_t(letterIndex) >= word.size()) return;
    if (std::find(foundWords.begin(), foundWords.end(), word) != foundWords.end()) return;
    std::vector<std::u16string> words;
    std::vector<std::vector<int32_t>> paths;
    LetterTile* target = nullptr;
    // A tile from a full solution is preferred, since using it keeps the other words possible. A
    // path entry is a cell number and so indexes letterTiles directly.
    if (SolveRemaining(words, paths)) {
        const size_t at = size_t(std::find(words.begin(), words.end(), word) - words.begin());
        if (at < paths.size()) target = letterTiles[size_t(paths[at][size_t(letterIndex)])];
    }
    // Runs only when the solver gave no tile, and settles for the first free one with the right
    // letter.
    for (size_t i = 0; !target && i < letterTiles.size(); ++i) {
        LetterTile* tile = letterTiles[i];
        if (tile && !tile->Found() && !tile->Selected() && tile->Letter() == word[size_t(letterIndex)])
            target = tile;
    }
    // A tile being traced keeps its selected look; the pulse would only fight it.
    if (target && !target->Selected()) target->Pulse();
}

// The word is recorded and its tiles marked before the event is raised, so FoundAllWords already
// counts this word and listeners see the new state.
void LetterBoard::FoundWord(const std::u16string& word, const std::vector<LetterTile*>& letterTilesForWord) {
    foundWords.push_back(word);
    PlayBoardSound(&SoundManager::WordDone);
    for (LetterTile* tile : letterTilesForWord) tile->SetFound(true);
    OnWordFound.Raise(word, letterTilesForWord, FoundAllWords());
}

// Judged by the tiles, not the word list: gaps count as done, and so does a board without tiles.
bool LetterBoard::FoundAllWords() const {
    return std::all_of(letterTiles.begin(), letterTiles.end(),
                       [](const LetterTile* t) { return !t || t->Found(); });
}

// Uses the cell's position, because a tile sits at the centre of its cell and its own local
// position says nothing about the board.
engine::Vec2 LetterBoard::LinePoint(const LetterTile* tile) {
    const engine::Node* cell = tile->GetNode()->Parent();
    return cell ? cell->LocalPosition().XY() : tile->GetNode()->LocalPosition().XY();
}

// Redraws the whole line from the selection: all pieces go back to the pool first, so shortening
// the trace needs no special case.
void LetterBoard::UpdateLine() {
    if (lineSegmentPool) lineSegmentPool->ReturnAllObjectsToPool();
    if (lineEnd) lineEnd->SetActive(false);
    if (!enableLine || selectedLetterTiles.empty() || currentBoardSize <= 0) return;

    // Line measures are given for a 3 x 3 board: n = 4 scales them by 0.75, turning a thickness of
    // 60 into 45.
    const float a = 3.0f / float(currentBoardSize);
    const size_t count = selectedLetterTiles.size();
    for (size_t i = 0; i + 1 < count && lineSegmentPool; ++i) {
        const engine::Vec2 A = LinePoint(selectedLetterTiles[i]);
        const engine::Vec2 B = LinePoint(selectedLetterTiles[i + 1]);
        engine::Node* piece = lineSegmentPool->GetObject();
        if (!piece) break;
        piece->SetLocalScale({a, a, 1});
        const float angle = engine::AngleBetween({1, 0}, B - A);
        const engine::Vec2 mid = A + (B - A) / 2.0f;
        piece->SetLocalPosition({mid.x, mid.y, piece->LocalPosition().z});
        const float thickness = piece->Height();
        // The distance is divided by the scale because the piece is scaled afterwards. For centres
        // 244 apart at 0.75 and thickness 60, the length is 244 / 0.75 + 60, about 385.3, which
        // shows as 289: the distance plus half a scaled thickness at each end.
        piece->SetSizeAlong(0, (B - A).Length() / a + thickness);
        piece->SetActive(true);
        // The sign is chosen by height: a segment running downwards from A to B turns by the
        // negative angle.
        piece->SetLocalEulerAngles({0, 0, A.y > B.y ? -angle : angle});
    }

    if (!lineEnd) return;
    const engine::Vec2 E = LinePoint(selectedLetterTiles.back());
    lineEnd->SetLocalPosition({E.x, E.y, lineEnd->LocalPosition().z});
    lineEnd->SetActive(true);
    lineEnd->SetAsLastSibling();
    // With a single tile there is no direction to follow, so the cap is left unturned.
    if (count == 1) {
        lineEnd->SetLocalEulerAngles({0, 0, 0});
        lineEnd->SetLocalScale({a, a, 1});
        return;
    }
    const engine::Vec2 P = LinePoint(selectedLetterTiles[count - 2]);
    // Mirrors the cap when the trace moves right, so that its x axis points back towards the
    // previous tile and the turn stays within 90 degrees either way.
    const float h = (E - P).Normalized().x > 0 ? -1.0f : 1.0f;
    lineEnd->SetLocalScale({a * h, a, 1});
    const float angle = engine::AngleBetween({a * h, 0}, P - E);
    // Multiplying by h flips the height comparison along with the mirroring. Moving right and up
    // by equal steps gives h = -1 and a turn of +45, moving left and up gives h = 1 and -45.
    lineEnd->SetLocalEulerAngles({0, 0, h * E.y > h * P.y ? -angle : angle});
}

}  // namespace QuillmoorGames::WordGame
