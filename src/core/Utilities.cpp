/*
 * Gives the game core its shared static helpers, which keep no state of their own. LoadWordBoard
 * is the longest path: it checks the id, loads the text, lets WordBoard parse it and passes the
 * result to CheckBoard, so a caller gets either a board without play problems or null. WriteJson
 * walks a JsonValue tree and appends to one string, which ConvertToJsonString returns.
 */
#include "core/Utilities.h"

#include <algorithm>

#include "core/CatalogueReader.h"
#include "core/WordBoard.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "services/TweenClock.h"

namespace QuillmoorGames::WordGame {
namespace {

// Recurses once per nested value, all levels appending to the same string. A map with an integer
// and a list comes out as {"a":3,"b":[True,null]}.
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
            // Copied as it is: a double quote inside would end the text early for a reader, so
            // keeping it out is up to the caller.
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

}  // namespace

std::string Utilities::FormatBoardId(const std::string& category, int32_t levelIndex) {
    return CatalogueReader::FormatBoardId(category, levelIndex);
}

std::unique_ptr<WordBoard> Utilities::LoadWordBoard(const std::string& boardId) {
    // The name holds the folder's own slash, so a slash within the id, as in sub/Cats_1, has to be
    // looked for in the id itself.
    const std::string name = std::string(BoardFilesDirectory) + "/" + boardId;
    auto refuse = [&](const std::string& problem) {
        engine::Log::Error("Refused board file \"" + name + "\" (board id \"" + boardId + "\"): " + problem);
        return std::unique_ptr<WordBoard>();
    };
    // A board id names one file directly inside the board folder, never a path.
    if (boardId.empty() || boardId.find('/') != std::string::npos || !engine::Resources::IsSafeName(name))
        return refuse("the id would leave the board folder");

    bool tooLarge = false;
    std::optional<std::string> text = engine::Resources::LoadText(name, WordBoard::kMaxFileBytes, &tooLarge);
    // Tested before the silent return for a missing file, so that an oversized one gets its error
    // line.
    if (tooLarge)
        return refuse("the file is larger than the " + std::to_string(WordBoard::kMaxFileBytes) +
                      " bytes a board file may have");
    if (!text) return nullptr;

    WordBoard::ParseResult parsed = WordBoard::FromBoardFile(*text);
    if (!parsed.board) return refuse(parsed.error);
    // Parsing judges the form, this the content, including that the id inside the file is the one
    // asked for; a board file under another board's name is refused.
    if (std::optional<std::string> problem = CheckBoard(*parsed.board, boardId)) return refuse(*problem);
    // The board is a member of parsed, so the move must be written out; a unique_ptr cannot be
    // copied.
    return std::move(parsed.board);
}

std::optional<std::string> Utilities::CheckBoard(const WordBoard& board, const std::string& expectedId) {
    std::vector<std::string> problems = board.PlayProblems(expectedId);
    if (problems.empty()) return std::nullopt;
    // An id mismatch is listed first, so it hides any other problem the board has.
    return problems.front();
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
