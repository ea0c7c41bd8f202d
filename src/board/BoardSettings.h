#pragma once
// BoardSettings: the designer values of the letter board and the word grid, read from the "board" and
// "wordGrid" sections of the scene data. Sizes are canvas units; colours are "#rrggbb" or "#rrggbbaa".
// The member defaults are the shipped look, so tests and tools can use a default-built value.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace QuillmoorGames::WordGame {

struct BoardSettings {
    // --- "board": the letter board ---
    float boardWidth = 960;        // letterTileContainer width
    float boardHeight = 960;       // letterTileContainer height
    float boardBottom = 170;       // gap between the parent's bottom edge and the board
    float tileSpacing = 16;        // gap between neighbouring cells
    float tileTouchOffset = 0.8f;  // side of a tile's touch square, as a fraction of the cell side
    bool enableLine = true;        // draw the selection line
    float tileTemplateSize = 200;  // side of the letter tile template before it is scaled to a cell
    float tileCornerRadius = 38;   // template units
    float letterFontSize = 118;    // template units
    float tileShadowOffset = 7;    // template units, downwards
    float lineThickness = 60;      // segment thickness at N = 3 (it scales with 3 / N)
    float lineEndSize = 100;       // diameter of the round cap at N = 3
    engine::Color tileNormalColor{0.965f, 0.937f, 0.882f, 1};
    engine::Color tileSelectedColor{0.957f, 0.647f, 0.235f, 1};
    engine::Color letterNormalColor{0.2f, 0.255f, 0.361f, 1};
    engine::Color letterSelectedColor{0.227f, 0.141f, 0.063f, 1};
    engine::Color tileShadowColor{0, 0, 0, 0.18f};
    engine::Color lineColor{224 / 255.0f, 123 / 255.0f, 26 / 255.0f, 191 / 255.0f};

    // --- "wordGrid": the answer area ---
    float gridWidth = 1000;   // tileContainer width
    float gridTop = 260;      // gap between the parent's top edge and the answer area
    float gridTileSize = 84;  // side of one answer slot
    float spaceBetweenLetters = 8;
    float spaceBetweenWords = 40;
    float spaceBetweenRows = 14;
    float slotCornerRadius = 16;
    engine::Color slotColor{0.914f, 0.882f, 0.816f, 0.85f};

    // Reads both sections of the scene object `scene`. On success fills `out` and returns true. On
    // failure returns false, leaves `out` unchanged and appends one line per problem to `errors`, each
    // "<fileName>: <json path>: <problem>". Never throws on bad data.
    static bool Parse(const nlohmann::json& scene, const std::string& fileName, BoardSettings& out,
                      std::vector<std::string>& errors);
};

}  // namespace QuillmoorGames::WordGame
