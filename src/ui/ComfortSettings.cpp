/*
 * Reads four on/off choices from the preference store and pushes their effects into the board, the
 * word grid, the screen controller, the captions and the switches' look. Start and Toggle both go
 * through Apply, which sets plain values as well as changed ones, so switching off needs no
 * separate undo.
 */
#include "ui/ComfortSettings.h"

#include "board/LetterBoard.h"
#include "board/WordGrid.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/UIScreenController.h"

namespace QuillmoorGames::WordGame {

const char* ComfortSettings::Key(Option option) {
    switch (option) {
        case Option::TapLetters:
            return "TapLetters";
        case Option::DragBackToUndo:
            return "DragBackToUndo";
        case Option::LargerText:
            return "LargerText";
        case Option::ReduceMotion:
            return "ReduceMotion";
    }
    return "";
}

const char* ComfortSettings::Caption(Option option) {
    switch (option) {
        case Option::TapLetters:
            return "Tap letters";
        case Option::DragBackToUndo:
            return "Drag back to undo";
        case Option::LargerText:
            return "Larger text";
        case Option::ReduceMotion:
            return "Reduce motion";
    }
    return "";
}

bool ComfortSettings::IsOn(Option option) {
    engine::Scene* scene = engine::Scene::Current();
    return scene && scene->GetPrefs().GetInt(Key(option), 0) == 1;
}

void ComfortSettings::Toggle(Option option) {
    // The new value must be stored before Apply runs, because Apply reads the choices back from
    // the store.
    GetScene().GetPrefs().SetInt(Key(option), IsOn(option) ? 0 : 1);
    Apply();
}

void ComfortSettings::Start() {
    Apply();
}

void ComfortSettings::Update() {
    if (!IsOn(Option::LargerText)) return;
    checkIn_ -= GetScene().DeltaTime();
    if (checkIn_ > 0) return;
    checkIn_ = 0.5f;
    ApplyTextSizes(textRoot, largerTextScale);
}

// The test uses fontSize and the result goes to sizeScale, so repeated passes do not compound: a
// size of 50 stays 50 with a scale of 1.2.
void ComfortSettings::ApplyTextSizes(engine::Node* node, float scale) const {
    if (!node) return;
    for (engine::Text* text : node->GetComponents<engine::Text>())
        if (text->fontSize <= captionMaxSize) text->sizeScale = scale;
    for (engine::Node* child : node->Children()) ApplyTextSizes(child, scale);
}

void ComfortSettings::Apply() {
    const bool larger = IsOn(Option::LargerText);
    const bool calm = IsOn(Option::ReduceMotion);
    if (letterBoard) {
        letterBoard->dragBackToUndo = IsOn(Option::DragBackToUndo);
        letterBoard->reduceMotion = calm;
    }
    if (wordGrid) wordGrid->SetLetterScale(larger ? largerSlotLetterScale : slotLetterScale);
    // With the default fields, reduced motion gives 380 * 0.45 = 171 milliseconds.
    if (controller)
        controller->animationSpeed = calm ? slideMilliseconds * reducedSlideShare : slideMilliseconds;
    ApplyTextSizes(textRoot, larger ? largerTextScale : 1.0f);
    // The captions were sized just above, so the next periodic pass can wait the full half second.
    checkIn_ = 0.5f;
    for (size_t i = 0; i < kOptions.size(); ++i) {
        // Switches pair with kOptions by index, so both arrays must keep the same order and
        // length.
        const Switch& s = switches[i];
        const bool on = IsOn(kOptions[i]);
        if (s.track) s.track->color = on ? onColour : offColour;
        if (s.knob)
            s.knob->SetAnchoredPosition({on ? s.knobTravel : -s.knobTravel, s.knob->AnchoredPosition().y});
    }
}

}  // namespace QuillmoorGames::WordGame
