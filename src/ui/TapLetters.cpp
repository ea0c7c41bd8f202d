/*
 * Turns a tap into one of four changes of the board's selection: extend, submit, start anew or
 * clear. The component keeps no selection of its own; each click and each frame reads the board's,
 * so letters traced by a drag count too.
 */
#include "ui/TapLetters.h"

#include "board/LetterBoard.h"
#include "board/LetterTile.h"
#include "engine/Node.h"
#include "ui/ComfortSettings.h"

namespace QuillmoorGames::WordGame {

bool TapLetters::Enabled() {
    return ComfortSettings::IsOn(ComfortSettings::Option::TapLetters);
}

void TapLetters::OnPointerClick(const engine::PointerEventData& e) {
    if (!letterBoard || !Enabled()) return;
    LetterTile* tile = letterBoard->TileAt(e.position);
    const std::vector<LetterTile*>& selection = letterBoard->SelectedLetterTiles();
    if (!tile || tile->Found()) return TapElsewhere();
    // Must come before the Selected() test below, which would clear the selection where this one
    // submits it.
    if (!selection.empty() && selection.back() == tile) return Submit();
    if (tile->Selected()) return TapElsewhere();
    if (letterBoard->SelectTile(tile)) return;
    // Away from the path: a new selection starts on this tile.
    letterBoard->ClearSelection();
    letterBoard->SelectTile(tile);
}

void TapLetters::Submit() {
    if (letterBoard && !letterBoard->SelectedLetterTiles().empty()) letterBoard->TrySelectWord();
}

void TapLetters::TapElsewhere() {
    if (letterBoard && Enabled()) letterBoard->ClearSelection();
}

void TapLetters::Update() {
    if (!checkControl) return;
    const bool show = Enabled() && letterBoard && !letterBoard->SelectedLetterTiles().empty();
    // Switches the node only on a change, not every frame.
    if (checkControl->ActiveSelf() != show) checkControl->SetActive(show);
}

}  // namespace QuillmoorGames::WordGame
