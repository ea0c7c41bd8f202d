/*
 * Mirrors the selected tiles' texts into a pool of text nodes on a layer inside the line
 * container. Each frame the pool grows if the selection needs it, its first entries are refreshed
 * from the tiles, and the rest are deactivated. Shown reads the result back from the nodes' active
 * flags.
 */
#include "app/TracedLetters.h"

#include "board/LetterBoard.h"
#include "board/LetterTile.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace QuillmoorGames::WordGame {

void TracedLetters::Update() {
    if (!letterBoard || !lineContainer) return;
    if (!layer_) {
        layer_ = lineContainer->CreateChild("traced_letters", true);
        layer_->StretchToParent();
    }
    // The line redraws its end cap last; the letters go above it again.
    if (lineContainer->Child(lineContainer->ChildCount() - 1) != layer_) layer_->SetAsLastSibling();

    const std::vector<LetterTile*>& selected = letterBoard->SelectedLetterTiles();
    size_t shown = 0;
    for (LetterTile* tile : selected) {
        const engine::Text* source = tile ? tile->LetterText() : nullptr;
        const engine::Node* tileNode = tile ? tile->GetNode() : nullptr;
        const engine::Node* cell = tileNode ? tileNode->Parent() : nullptr;
        // A skipped tile takes no pool entry, so the letters in use stay packed at the front.
        if (!source || !cell) continue;
        // Nodes are reused between frames: a selection of five after one of three creates only two
        // more.
        if (shown == letters_.size()) {
            engine::Node* node = layer_->CreateChild("letter", true);
            letters_.push_back(node->AddComponent<engine::Text>());
        }
        engine::Text* echo = letters_[shown++];
        engine::Node* node = echo->GetNode();
        // The tile sits centred in its cell; the line container shares the cells' frame.
        const engine::Node* letterNode = source->GetNode();
        node->SetSize(letterNode->Size());
        // The tile's position is relative to its cell, so the sum is its place among the cells.
        // This holds while cells are neither scaled nor rotated.
        const engine::Vec3 at = cell->LocalPosition() + tileNode->LocalPosition();
        node->SetLocalPosition({at.x, at.y, 0});
        node->SetLocalScale(tileNode->LocalScale());
        echo->text = source->text;
        echo->fontSize = source->fontSize;
        echo->bold = source->bold;
        echo->align = source->align;
        echo->shrinkToFit = source->shrinkToFit;
        echo->color = source->color;
        node->SetActive(true);
    }
    // With nothing selected, shown is 0 and every letter is hidden.
    for (size_t i = shown; i < letters_.size(); ++i) letters_[i]->GetNode()->SetActive(false);
}

std::vector<const engine::Text*> TracedLetters::Shown() const {
    std::vector<const engine::Text*> out;
    for (const engine::Text* t : letters_)
        if (t->GetNode()->ActiveSelf()) out.push_back(t);
    return out;
}

}  // namespace QuillmoorGames::WordGame
