#include "core/Utilities.h"

#include <algorithm>
#include <set>

#include "core/WordBoard.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "services/TweenClock.h"

namespace QuillmoorGames::WordGame {
namespace {

void WriteJson(const JsonValue& value, std::string& out) {
    switch (value.GetKind()) {
        case JsonValue::Kind::Map: {
            out += '{';
            bool first = true;
            for (const auto& [key, entry] : *value.AsMap()) {
                if (!first) out += ',';
                first = false;
                out += '"';
                out += key;
                out += "\":";
                WriteJson(entry, out);
            }
            out += '}';
            break;
        }
        case JsonValue::Kind::List: {
            out += '[';
            bool first = true;
            for (const JsonValue& element : *value.AsList()) {
                if (!first) out += ',';
                first = false;
                WriteJson(element, out);
            }
            out += ']';
            break;
        }
        case JsonValue::Kind::Text:
            out += '"';
            out += *value.AsText();
            out += '"';
            break;
        case JsonValue::Kind::Integer:
            out += std::to_string(*value.AsInteger());
            break;
        case JsonValue::Kind::Bool:
            out += *value.AsBool() ? "True" : "False";
            break;
        case JsonValue::Kind::Null:
            out += "null";
            break;
    }
}

std::string Quoted(const std::u16string& word) {
    return "\"" + WordBoard::WordToUtf8(word).value_or("?") + "\"";
}

}  // namespace

std::string Utilities::FormatBoardId(const std::string& category, int32_t levelIndex) {
    std::string id = category + "_" + std::to_string(levelIndex);
    std::replace(id.begin(), id.end(), ' ', '_');
    return id;
}

std::unique_ptr<WordBoard> Utilities::LoadWordBoard(const std::string& boardId) {
    const std::string name = std::string(BoardFilesDirectory) + "/" + boardId;
    auto refuse = [&](const std::string& problem) {
        engine::Log::Error("Refused board file \"" + name + "\" (board id \"" + boardId + "\"): " + problem);
        return std::unique_ptr<WordBoard>();
    };
    // A board id names one file directly inside the board folder, never a path.
    if (boardId.empty() || boardId.find('/') != std::string::npos || !engine::Resources::IsSafeName(name))
        return refuse("the id would leave the board folder");

    std::optional<std::string> text = engine::Resources::LoadText(name);
    if (!text) return nullptr;

    WordBoard::ParseResult parsed = WordBoard::FromBoardFile(*text);
    if (!parsed.board) return refuse(parsed.error);
    if (std::optional<std::string> problem = CheckBoard(*parsed.board, boardId)) return refuse(*problem);
    return std::move(parsed.board);
}

std::optional<std::string> Utilities::CheckBoard(const WordBoard& board, const std::string& expectedId) {
    if (board.id != expectedId)
        return "field 1 names the board \"" + board.id + "\" instead of \"" + expectedId + "\"";
    if (board.size <= 0) return "N must be a positive number, found " + std::to_string(board.size);
    const int64_t cells = int64_t(board.size) * int64_t(board.size);
    if (int64_t(board.wordTiles.size()) != cells)
        return "expected " + std::to_string(cells) + " cells, found " +
               std::to_string(board.wordTiles.size());

    std::set<std::u16string> seen;
    std::u16string wordLetters;
    for (size_t i = 0; i < board.words.size(); ++i) {
        const std::u16string& word = board.words[i];
        if (word.empty()) return "word " + std::to_string(i + 1) + " is empty";
        if (!seen.insert(word).second) return "the word " + Quoted(word) + " appears twice";
        // The save file stores words unescaped between double quotes.
        if (word.find_first_of(u"\"\\") != std::u16string::npos)
            return "word " + std::to_string(i + 1) + " contains a double quote or a backslash";
        wordLetters += word;
    }
    std::u16string boardLetters;
    for (const WordBoard::WordTile& tile : board.wordTiles)
        if (tile.hasLetter) boardLetters += tile.letter;
    if (boardLetters.size() != wordLetters.size())
        return "the board has " + std::to_string(boardLetters.size()) + " letters but its words have " +
               std::to_string(wordLetters.size());
    std::sort(boardLetters.begin(), boardLetters.end());
    std::sort(wordLetters.begin(), wordLetters.end());
    if (boardLetters != wordLetters) return "the board's letters are not the letters of its words";
    return std::nullopt;
}

void Utilities::SaveWordBoard(const WordBoard& wordBoard, const std::string& directoryInResources) {
    engine::Log::Error("[Utilities] Boards can only be saved from the board-making tool; \"" + wordBoard.id +
                       "\" was not written to " + directoryInResources + ".");
}

std::string Utilities::ConvertToJsonString(const JsonValue& data) {
    std::string out;
    WriteJson(data, out);
    return out;
}

double Utilities::SystemTimeInMilliseconds() {
    return TweenClock::NowMilliseconds();
}

float Utilities::WorldWidth() {
    engine::Scene* scene = engine::Scene::Current();
    return scene ? scene->WorldWidth() : 0.0f;
}

}  // namespace QuillmoorGames::WordGame
