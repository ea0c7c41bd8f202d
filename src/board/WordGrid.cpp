/*
 * Builds rows of empty answer slots for a board's words and fills them with letter tiles, either
 * placed directly for hints and words already found or flown in from the letter board. Initialize
 * has to run before Setup, which needs the slot pool. Slots are looked up by word in allGridTiles,
 * while currentWords keeps the board's order for hint indexes. Tiles that flew in stay in the
 * flying layer above the grid, and foundTiles_ ties each to a word and letter, so Update can keep
 * it over its slot when the layout moves. Those records outlive Reset, which lets the same board
 * be laid out again under them.
 */
#include "board/WordGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/LetterTile.h"
#include "core/GameManager.h"
#include "core/WordBoard.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace QuillmoorGames::WordGame {

namespace {

constexpr int kTilePoolSize = 25;

std::string Utf8(const std::u16string& word) {
    std::optional<std::string> s = WordBoard::WordToUtf8(word);
    return s ? *s : std::string("?");
}

std::string FormatFloat(float v) {
    // Whole sizes print without a fraction, others with what they need.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

template <class T>
T* GetOrAdd(engine::Node* node) {
    // Reusing a component already on the node keeps a repeated Initialize from stacking a second
    // layout group or fitter on the container.
    if (T* c = node->GetComponent<T>()) return c;
    return node->AddComponent<T>();
}

}  // namespace

void WordGrid::Initialize() {
    tilePool = std::make_unique<ObjectPool>(tilePrefab, kTilePoolSize, GetNode());
    allGridTiles.clear();
    currentWords.clear();
    rowObjects.clear();
    SetupTileContainer();
}

void WordGrid::SetupTileContainer() {
    if (!tileContainer) return;
    auto* rows = GetOrAdd<engine::VerticalLayoutGroup>(tileContainer);
    rows->childAlignment = engine::Alignment::UpperCenter;
    rows->spacing = spaceBetweenRows;
    rows->childControlWidth = true;
    rows->childControlHeight = true;
    rows->childForceExpandWidth = true;
    rows->childForceExpandHeight = false;
    auto* fitter = GetOrAdd<engine::ContentSizeFitter>(tileContainer);
    // The width is left alone because Setup wraps words against it; only the height follows the
    // rows.
    fitter->horizontalFit = engine::ContentSizeFitter::FitMode::Unconstrained;
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
}

engine::Node* WordGrid::CreateNewTileRow() {
    engine::Node* row = tileContainer->CreateChild("tile_row", true);
    auto* items = row->AddComponent<engine::HorizontalLayoutGroup>();
    items->childAlignment = engine::Alignment::MiddleCenter;
    items->spacing = spaceBetweenLetters;
    items->childControlWidth = true;
    items->childControlHeight = true;
    items->childForceExpandWidth = false;
    items->childForceExpandHeight = false;
    // Reset destroys exactly the rows recorded here.
    rowObjects.push_back(row);
    return row;
}

// Slots and the holders that replace them get the same preferred size, so revealing a letter does
// not shift its neighbours.
void WordGrid::AddTileLayoutElement(engine::Node* object) const {
    auto* element = object->AddComponent<engine::LayoutElement>();
    element->preferredWidth = tileSize;
    element->preferredHeight = tileSize;
}

// The result points into allGridTiles and must not be kept past a Reset, which clears the map.
// Null means the word has no slots here.
std::vector<GridTile>* WordGrid::GridTilesOf(const std::u16string& word) {
    auto it = allGridTiles.find(word);
    return it == allGridTiles.end() ? nullptr : &it->second;
}

void WordGrid::Setup(const BoardState& boardState) {
    // Reset leaves foundTiles_ alone, so the stale records have to be sorted out separately,
    // before the new slots are marked below.
    Reset();
    // Tiles the letter board took back belong to no word of this grid any more.
    std::erase_if(foundTiles_, [this](const FoundTile& found) { return !InFlyingLayer(found); });
    if (!tileContainer || !tilePool) return;

    engine::Node* row = CreateNewTileRow();
    float rowWidth = 0;
    bool firstWord = true;
    const float areaWidth = tileContainer->Width();
    for (const std::u16string& w : boardState.words) {
        const float letters = float(w.size());
        // A word has one gap fewer than letters. With tiles of 50, letter gaps of 5 and word gaps
        // of 20, a four-letter word takes 4 x 50 + 3 x 5 = 215, or 235 when it follows another
        // word.
        float width = tileSize * letters + spaceBetweenLetters * (letters - 1);
        if (!firstWord) width += spaceBetweenWords;

        // In an area 300 wide, a row holding 215 has no room for another 235, so that word opens a
        // new row. The first word stays in the first row even when it is too wide, since a new row
        // would be no wider.
        if (rowWidth + width <= areaWidth) {
            if (!firstWord) {
                engine::Node* space = row->CreateChild("word_space", true);
                space->AddComponent<engine::LayoutElement>()->preferredWidth = spaceBetweenWords;
            }
        } else if (!firstWord) {
            row = CreateNewTileRow();
            rowWidth = 0;
        } else {
            engine::Log::Warning("The word \"" + Utf8(w) +
                                 "\" is to large to fit in the tileContainer using a size of " +
                                 FormatFloat(tileSize));
        }

        // Words are unique on valid boards; a repeated one keeps its index but gets no second run of
        // slots, so that hints and found words always address the first.
        const bool repeated = allGridTiles.count(w) > 0;
        if (repeated) {
            engine::Log::Error("[WordGrid] The word \"" + Utf8(w) + "\" is listed twice on board \"" +
                               boardState.wordBoardId + "\"; its second entry has no answer slots.");
        } else {
            std::vector<GridTile> tiles;
            for (char16_t letter : w) {
                engine::Node* slot = tilePool->GetObject();
                // When the pool gives nothing, the word keeps the slots it has so far. Its list is
                // then shorter than the word, which is why other methods check letter indexes
                // against the list and not the word.
                if (!slot) break;
                slot->SetParent(row, false);
                slot->SetLocalScale({1, 1, 1});
                slot->SetActive(true);
                // Slots are reused between boards and may still carry the element from an earlier
                // Setup.
                if (!slot->GetComponent<engine::LayoutElement>()) AddTileLayoutElement(slot);
                tiles.push_back(GridTile{slot, nullptr, false, letter});
            }
            allGridTiles.emplace(w, std::move(tiles));
        }
        currentWords.push_back(w);
        rowWidth += width;
        firstWord = false;
    }

    // The same board laid out again: the tiles that flew in stay and move to the new slots.
    for (const FoundTile& found : foundTiles_)
        if (std::vector<GridTile>* tiles = GridTilesOf(found.word))
            if (found.letter < tiles->size()) (*tiles)[found.letter].displayed = true;
    // This runs after the flown-in tiles have marked their slots as displayed, because
    // DisplayLetter skips marked slots; the other way round, a second tile would appear beneath
    // each of them. A foundWords list shorter than words counts the rest as not found.
    for (size_t i = 0; i < boardState.words.size(); ++i) {
        if (i >= boardState.foundWords.size() || !boardState.foundWords[i]) continue;
        if (std::vector<GridTile>* tiles = GridTilesOf(boardState.words[i]))
            for (GridTile& t : *tiles) DisplayLetter(t);
    }
    // Pairs that fit no word or slot of this board are skipped, and a repeated pair does nothing
    // the second time.
    for (const auto& [wordIndex, letterIndex] : boardState.hintLettersShown) {
        if (wordIndex < 0 || size_t(wordIndex) >= currentWords.size()) continue;
        std::vector<GridTile>* tiles = GridTilesOf(currentWords[size_t(wordIndex)]);
        if (!tiles || letterIndex < 0 || size_t(letterIndex) >= tiles->size()) continue;
        DisplayLetter((*tiles)[size_t(letterIndex)]);
    }
}

void WordGrid::DisplayLetter(GridTile& gridTile) {
    // This makes repeated calls harmless. If no tile can be had below, the flag stays false and
    // the slot can still be filled later.
    if (gridTile.displayed) return;
    ObjectPool* pool = GameManager::Exists() ? GameManager::Instance()->LetterTilePool() : nullptr;
    engine::Node* tileNode = pool ? pool->GetObject() : nullptr;
    if (!tileNode) {
        engine::Log::Error("[WordGrid] No letter tile to show a letter with.");
        return;
    }
    if (LetterTile* tile = tileNode->GetComponent<LetterTile>()) {
        tile->SetLetter(gridTile.letter);
        tile->ShowLetter(gridTile.letter);
        tile->SetLetterScale(letterScale);
    }
    tileNode->SetActive(true);
    gridTile.letterTileObject = tileNode;
    gridTile.displayed = true;

    engine::Node* slot = gridTile.gridTileObject;
    engine::Node* row = slot->Parent();
    engine::Node* holder = row->CreateChild("letter_tile_container", true);
    AddTileLayoutElement(holder);
    // The holder takes over the slot's place in the row. Revealing the second of three letters
    // puts the holder at index 1 and pushes the slot to 2, where it is hidden so that the layout
    // gives room to only one of them.
    holder->SetSiblingIndex(slot->SiblingIndex());
    slot->SetActive(false);

    const float w = tileNode->Width();
    // A tile 100 wide shown at a tileSize of 50 gets scale 0.5; a tile without width keeps 1 to
    // avoid dividing by zero.
    const float scale = w > 0 ? tileSize / w : 1.0f;
    tileNode->SetLocalScale({scale, scale, 1});
    tileNode->SetParent(holder, false);
    tileNode->SetAnchoredPosition({0, 0});
}

void WordGrid::FoundWord(const std::u16string& word, const std::vector<LetterTile*>& letterTiles,
                         OnTweenFinished onTweenFinished) {
    std::vector<GridTile>* tiles = GridTilesOf(word);
    if (!tiles) {
        engine::Log::Error("There is no word \"" + Utf8(word) + "\" on the WordGrid. Hidding the GameTiles.");
        // With no slots to fly to, the tiles are just hidden and onTweenFinished is not called.
        for (LetterTile* tile : letterTiles) tile->GetNode()->SetActive(false);
        return;
    }
    // A word is traced one tile per letter; never read past either list.
    const size_t count = std::min(letterTiles.size(), tiles->size());
    for (size_t i = 0; i < count; ++i) {
        GridTile& slot = (*tiles)[i];
        // Marked at take-off, not on landing, so a hint asked for during the flight passes over
        // this slot.
        slot.displayed = true;
        // A slot already revealed by a hint is itself hidden, so the flight aims at the letter
        // tile standing in for it.
        engine::Node* target = slot.letterTileObject ? slot.letterTileObject : slot.gridTileObject;
        // Only the first tile carries the callback, so it fires once per word and not once per
        // letter. The flights share one duration.
        TransitionAnimateOver(letterTiles[i]->GetNode(), target,
                              i == 0 ? onTweenFinished : OnTweenFinished());
        // Word and letter index are stored instead of a slot pointer, because Setup replaces the
        // slots and TargetOf must then find the new ones.
        foundTiles_.push_back({engine::NodeRef(letterTiles[i]->GetNode()), word, i});
    }
}

engine::Node* WordGrid::TargetOf(const FoundTile& found) {
    std::vector<GridTile>* tiles = GridTilesOf(found.word);
    if (!tiles || found.letter >= tiles->size()) return nullptr;
    const GridTile& slot = (*tiles)[found.letter];
    return slot.letterTileObject ? slot.letterTileObject : slot.gridTileObject;
}

bool WordGrid::InFlyingLayer(const FoundTile& found) const {
    const engine::Node* tile = found.tile.Get();
    // A tile that was destroyed, hidden or moved to another parent no longer belongs to the grid.
    // The letter board's Reset takes its tiles back under its own object, which ends their records
    // here.
    return tile && tile->ActiveSelf() && tile->Parent() == animationContainer;
}

engine::Vec3 WordGrid::LandingScale(engine::Node* tile, engine::Node* target) const {
    const engine::Vec2 size = tile->Size();
    // The slot's size as the flying layer sees it: the grid may be drawn scaled on small screens.
    const engine::Vec3 layer = animationContainer->LossyScale(), slot = target->LossyScale();
    // For example, a slot 50 wide drawn at 0.8 under a layer drawn at 1 covers 40 layer units, so
    // a tile 100 wide lands at scale 0.4. A layer scale of zero falls back to tileSize.
    const float landX = layer.x != 0 ? target->Width() * slot.x / layer.x : tileSize;
    const float landY = layer.y != 0 ? target->Height() * slot.y / layer.y : tileSize;
    return {size.x > 0 ? landX / size.x : 1.0f, size.y > 0 ? landY / size.y : 1.0f, tile->LocalScale().z};
}

void WordGrid::Update() {
    std::erase_if(foundTiles_, [this](const FoundTile& found) { return !InFlyingLayer(found); });
    for (const FoundTile& found : foundTiles_) {
        engine::Node* tile = found.tile.Get();
        engine::Node* target = TargetOf(found);
        if (!target) continue;
        const engine::Vec3 to = target->Position();
        const engine::Vec3 scale = LandingScale(tile, target);
        Tween* x = Tween::GetTween(tile, TweenType::PositionX);
        Tween* y = Tween::GetTween(tile, TweenType::PositionY);
        // A position tween still on the tile is what tells a flight from a landed tile.
        if (x || y) {
            // Still flying: the flight ends where the slot is now.
            if (x) x->toValue = to.x;
            if (y) y->toValue = to.y;
            if (Tween* sx = Tween::GetTween(tile, TweenType::ScaleX)) sx->toValue = scale.x;
            if (Tween* sy = Tween::GetTween(tile, TweenType::ScaleY)) sy->toValue = scale.y;
            continue;
        }
        // Landed: written only when the slot has moved, so a screen at rest stays unchanged.
        const engine::Vec3 at = tile->Position(), now = tile->LocalScale();
        if (std::fabs(at.x - to.x) > 0.01f || std::fabs(at.y - to.y) > 0.01f)
            tile->SetPosition({to.x, to.y, at.z});
        if (std::fabs(now.x - scale.x) > 1e-4f || std::fabs(now.y - scale.y) > 1e-4f)
            tile->SetLocalScale(scale);
    }
}

void WordGrid::SetLetterScale(float scale) {
    letterScale = scale;
    auto apply = [scale](engine::Node* node) {
        if (LetterTile* tile = node ? node->GetComponent<LetterTile>() : nullptr) tile->SetLetterScale(scale);
    };
    // Landed tiles stay in the flying layer, so this loop reaches them as well as those in flight.
    // Tiles shown later pick up the stored letterScale in DisplayLetter or TransitionAnimateOver.
    if (animationContainer)
        for (engine::Node* node : animationContainer->Children()) apply(node);
    for (auto& [word, tiles] : allGridTiles)
        for (GridTile& slot : tiles) apply(slot.letterTileObject);
}

void WordGrid::TransitionAnimateOver(engine::Node* letterTile, engine::Node* target,
                                     OnTweenFinished onTweenFinished) {
    // The tile changes parent before anything is measured, because its local scale and the landing
    // scale must both be in the flying layer's frame. animationContainer has to be set by now.
    letterTile->SetParent(animationContainer, true);
    if (LetterTile* tile = letterTile->GetComponent<LetterTile>()) tile->SetLetterScale(letterScale);
    const engine::Vec3 land = LandingScale(letterTile, target);
    const float sx = land.x, sy = land.y;
    const engine::Vec3 scale = letterTile->LocalScale();
    const engine::Vec3 from = letterTile->Position();
    const engine::Vec3 to = target->Position();
    Tween::ScaleX(letterTile, TweenStyle::EaseOut, scale.x, sx, kFlightMilliseconds, LoopType::None);
    Tween::ScaleY(letterTile, TweenStyle::EaseOut, scale.y, sy, kFlightMilliseconds, LoopType::None);
    Tween::PositionX(letterTile, TweenStyle::EaseOut, from.x, to.x, kFlightMilliseconds, false,
                     LoopType::None);
    Tween* y = Tween::PositionY(letterTile, TweenStyle::EaseOut, from.y, to.y, kFlightMilliseconds, false,
                                LoopType::None);
    if (y) y->SetFinishCallback(std::move(onTweenFinished), {});
}

// Reveals one letter, the first hidden one of the first word that has any, searching from
// nextHintIndex and wrapping round. With three words and a start of 2, a complete word 2 leads on
// to word 0, and the next search starts at 1, so hints spread over the words. When nothing is
// hidden it returns false and leaves nextHintIndex as it was.
bool WordGrid::DisplayNextHint(int& nextHintIndex, int& wordIndex, int& letterIndex) {
    const int n = int(currentWords.size());
    for (int k = 0; k < n; ++k) {
        // Non-negative modulo: a negative start index still names a word.
        const int w = (((nextHintIndex + k) % n) + n) % n;
        std::vector<GridTile>* tiles = GridTilesOf(currentWords[size_t(w)]);
        if (!tiles) continue;
        for (size_t i = 0; i < tiles->size(); ++i) {
            if ((*tiles)[i].displayed) continue;
            DisplayLetter((*tiles)[i]);
            // The revealed letter pops into its slot.
            if (engine::Node* shown = (*tiles)[i].letterTileObject)
                if (LetterTile* tile = shown->GetComponent<LetterTile>()) tile->Pop();
            nextHintIndex = (w + 1) % n;
            wordIndex = w;
            letterIndex = int(i);
            return true;
        }
    }
    wordIndex = -1;
    letterIndex = -1;
    return false;
}

void WordGrid::Reset() {
    for (auto& [word, tiles] : allGridTiles) {
        for (GridTile& t : tiles) {
            if (t.gridTileObject) {
                t.gridTileObject->SetActive(false);
                // Slots and letter tiles leave the rows before these are destroyed below; as
                // children they would go with them and could not be reused.
                t.gridTileObject->SetParent(GetNode(), true);
            }
            if (t.letterTileObject) {
                // A tile may be caught in the middle of a pop; stopping it puts its parts back to
                // full size before it is used again.
                if (LetterTile* tile = t.letterTileObject->GetComponent<LetterTile>()) tile->StopEffects();
                t.letterTileObject->SetActive(false);
                t.letterTileObject->SetParent(GetNode(), true);
            }
        }
    }
    for (engine::Node* row : rowObjects) {
        // Hidden at once so that a layout pass before the end of the frame already ignores it.
        row->SetActive(false);
        row->Destroy();
    }
    rowObjects.clear();
    allGridTiles.clear();
    currentWords.clear();
}

}  // namespace QuillmoorGames::WordGame
