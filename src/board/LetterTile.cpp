#include "board/LetterTile.h"

#include "board/BoardSound.h"
#include "core/WordBoard.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace QuillmoorGames::WordGame {

void LetterTile::ShowLetter(char16_t letter) {
    if (!letterText) return;
    std::optional<std::string> utf8 = WordBoard::WordToUtf8(std::u16string_view(&letter, 1));
    letterText->text = utf8 ? *utf8 : std::string("\xEF\xBF\xBD");
}

void LetterTile::SetSelected(bool selected) {
    selected_ = selected;
    if (selected) PlayBoardSound(&SoundManager::SelectLetter);
    if (backgroundImage) {
        backgroundImage->picture = selected ? selectedSprite : normalSprite;
        backgroundImage->color = selected ? backgroundSelectedColor : backgroundNormalColor;
    }
    if (letterText) letterText->color = selected ? letterSelectedColor : letterNormalColor;
}

}  // namespace QuillmoorGames::WordGame
