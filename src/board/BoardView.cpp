/*
 * Builds the node tree of the play area and wires its scene fields. BuildBoardArea creates the
 * answer area, the letter board and the flying layer as siblings under one root, then adds the
 * LetterBoard and WordGrid components and hands them their containers, measures and piece recipes.
 * The recipes are closures that build a fresh piece whenever they are called, so pieces come into
 * being later than the area itself. Settings are read while building or copied into the closures;
 * later changes to the caller's object have no effect.
 */
#include "board/BoardView.h"

#include "board/LetterBoard.h"
#include "board/LetterTile.h"
#include "board/WordGrid.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace QuillmoorGames::WordGame {

namespace {

// With no parent the node is created directly in the current scene, which must then exist, as the
// pointer is used unchecked.
engine::Node* NewChild(engine::Node* parent, const std::string& name) {
    return parent ? parent->CreateChild(name, true) : engine::Scene::Current()->CreateUINode(name, nullptr);
}

// Adds the image for a visible piece. cornerRadius stays 0 for shapes that do not use it, such as
// the ellipse of the line end.
engine::Image* AddShape(engine::Node* node, engine::Shape shape, engine::Color color,
                        float cornerRadius = 0) {
    auto* image = node->AddComponent<engine::Image>();
    image->shape = shape;
    image->color = color;
    image->cornerRadius = cornerRadius;
    image->raycastTarget = false;  // the letter board does its own hit test; pieces never catch drags
    return image;
}

}  // namespace

// Captures the settings by value, as the other recipes do, so the closure can be called long after
// the caller's settings are gone. The tile has the template size, and LetterBoard::Setup scales it
// to the cell, so radius, font and shadow shrink or grow with it.
NodeTemplate MakeLetterTileTemplate(const BoardSettings& s) {
    return [s](engine::Node* parent) {
        engine::Node* root = NewChild(parent, "letter_tile");
        root->SetSize({s.tileTemplateSize, s.tileTemplateSize});

        // A soft shadow under the face makes the tile read as something to touch.
        engine::Node* shadow = root->CreateChild("shadow", true);
        // The shadow has the size of the face and is only shifted: an offset of 7 places it at y =
        // -7, which is downwards.
        shadow->StretchToParent();
        shadow->SetAnchoredPosition({0, -s.tileShadowOffset});
        AddShape(shadow, engine::Shape::RoundedRect, s.tileShadowColor, s.tileCornerRadius);

        engine::Node* face = root->CreateChild("background", true);
        face->StretchToParent();
        engine::Image* background =
            AddShape(face, engine::Shape::RoundedRect, s.tileNormalColor, s.tileCornerRadius);

        engine::Node* letter = root->CreateChild("letter", true);
        letter->StretchToParent();
        auto* text = letter->AddComponent<engine::Text>();
        text->fontSize = s.letterFontSize;
        text->bold = true;
        text->align = engine::TextAlign::Center;
        text->color = s.letterNormalColor;

        // The tile needs pointers to the face and the letter, so it comes after both. Both states'
        // colours are handed over because the tile switches between them when selected; the images
        // above start in the normal ones.
        auto* tile = root->AddComponent<LetterTile>();
        tile->backgroundImage = background;
        tile->letterText = text;
        tile->backgroundNormalColor = s.tileNormalColor;
        tile->backgroundSelectedColor = s.tileSelectedColor;
        tile->letterNormalColor = s.letterNormalColor;
        tile->letterSelectedColor = s.letterSelectedColor;
        return root;
    };
}

NodeTemplate MakeAnswerSlotTemplate(const BoardSettings& s) {
    return [s](engine::Node* parent) {
        engine::Node* slot = NewChild(parent, "answer_slot");
        // Slots are built at their final size, unlike letter tiles, and the same gridTileSize is
        // given to the word grid for its spacing.
        slot->SetSize({s.gridTileSize, s.gridTileSize});
        AddShape(slot, engine::Shape::RoundedRect, s.slotColor, s.slotCornerRadius);
        return slot;
    };
}

// Makes a square piece that LetterBoard::UpdateLine stretches along its own x axis and turns. Its
// height stays at the line thickness.
NodeTemplate MakeLineSegmentTemplate(const BoardSettings& s) {
    return [s](engine::Node* parent) {
        engine::Node* piece = NewChild(parent, "line_segment");
        // Round ends: the piece reaches half a thickness past both centres, so joints look round.
        piece->SetSize({s.lineThickness, s.lineThickness});
        // A radius of half the thickness gives full round ends: 60 thick means 30, so the
        // unstretched piece is a circle.
        AddShape(piece, engine::Shape::RoundedRect, s.lineColor, s.lineThickness * 0.5f);
        return piece;
    };
}

// An ellipse with equal sides is a circle, drawn at the last tile of the trace and scaled with the
// board size by UpdateLine.
NodeTemplate MakeLineEndTemplate(const BoardSettings& s) {
    return [s](engine::Node* parent) {
        engine::Node* cap = NewChild(parent, "line_end");
        cap->SetSize({s.lineEndSize, s.lineEndSize});
        AddShape(cap, engine::Shape::Ellipse, s.lineColor);
        return cap;
    };
}

BoardView BuildBoardArea(engine::Node* parent, const BoardSettings& s) {
    BoardView view;
    view.root = NewChild(parent, "board_area");
    view.root->StretchToParent();

    // The answer area hangs from the top; its height follows its rows.
    engine::Node* gridNode = view.root->CreateChild("word_grid", true);
    // Anchor and pivot both sit at the middle of the top edge, so a gridTop of 260 puts the area's
    // top edge 260 units below that of the root.
    gridNode->SetAnchors({0.5f, 1}, {0.5f, 1});
    gridNode->SetPivot({0.5f, 1});
    gridNode->SetSize({s.gridWidth, 0});
    gridNode->SetAnchoredPosition({0, -s.gridTop});
    view.tileContainer = gridNode->CreateChild("tile_container", true);
    // Spans the full width of the word grid. With a size delta of 0 it adds nothing to the
    // anchored width and starts without height.
    view.tileContainer->SetAnchors({0, 1}, {1, 1});
    view.tileContainer->SetPivot({0.5f, 1});
    view.tileContainer->Rect().sizeDelta = {0, 0};
    view.tileContainer->SetAnchoredPosition({0, 0});

    // The letter board stands on the bottom; its transparent image catches the drags over its area.
    engine::Node* boardNode = view.root->CreateChild("letter_board", true);
    // The mirror case of the answer area: fixed at the middle of the bottom edge, with a positive
    // y lifting the board by boardBottom.
    boardNode->SetAnchors({0.5f, 0}, {0.5f, 0});
    boardNode->SetPivot({0.5f, 0});
    boardNode->SetSize({s.boardWidth, s.boardHeight});
    boardNode->SetAnchoredPosition({0, s.boardBottom});
    auto* catcher = boardNode->AddComponent<engine::Image>();
    catcher->color = {1, 1, 1, 0};
    catcher->raycastTarget = true;

    // The cells themselves are created by LetterBoard::Setup, which also sets the cell size,
    // spacing and column count of this group.
    view.letterTileContainer = boardNode->CreateChild("letter_tile_container", true);
    view.letterTileContainer->StretchToParent();
    auto* cells = view.letterTileContainer->AddComponent<engine::GridLayoutGroup>();
    cells->childAlignment = engine::Alignment::MiddleCenter;

    // Same rectangle as the cells: a position read from a cell means the same point here.
    view.lineContainer = boardNode->CreateChild("line_container", true);
    view.lineContainer->StretchToParent();

    // Created last under the root so that it lies over both the answer area and the board.
    view.animationContainer = view.root->CreateChild("animation_container", true);
    view.animationContainer->StretchToParent();

    // Not given to the letter board, which takes its tiles from the game manager's pool; the
    // caller passes this recipe on.
    view.letterTilePrefab = MakeLetterTileTemplate(s);

    view.letterBoard = boardNode->AddComponent<LetterBoard>();
    // Left null without a parent; LetterBoard::CanvasScaleFactor then searches upwards from its
    // own node.
    view.letterBoard->uiCanvas = parent ? parent->GetComponentInParent<engine::Canvas>() : nullptr;
    view.letterBoard->letterTileContainer = cells;
    view.letterBoard->tileTouchOffset = s.tileTouchOffset;
    view.letterBoard->tileSpacing = s.tileSpacing;
    view.letterBoard->enableLine = s.enableLine;
    view.letterBoard->lineSegmentPrefab = MakeLineSegmentTemplate(s);
    view.letterBoard->lineEndPrefab = MakeLineEndTemplate(s);
    view.letterBoard->lineContainer = view.lineContainer;

    view.wordGrid = gridNode->AddComponent<WordGrid>();
    view.wordGrid->tilePrefab = MakeAnswerSlotTemplate(s);
    view.wordGrid->tileContainer = view.tileContainer;
    view.wordGrid->animationContainer = view.animationContainer;
    view.wordGrid->tileSize = s.gridTileSize;
    view.wordGrid->spaceBetweenLetters = s.spaceBetweenLetters;
    view.wordGrid->spaceBetweenWords = s.spaceBetweenWords;
    view.wordGrid->spaceBetweenRows = s.spaceBetweenRows;
    return view;
}

}  // namespace QuillmoorGames::WordGame
