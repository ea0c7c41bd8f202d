#pragma once
// Utilities: class-wide helpers of the game core — board ids, reading board files, the save file's
// JSON writer, the wall clock tweens run on, and the camera's visible width. No instances.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/JsonValue.h"

namespace QuillmoorGames::WordGame {

class WordBoard;

class Utilities {
  public:
    Utilities() = delete;

    // Resource folder of the board files.
    static constexpr const char* BoardFilesDirectory = "WordGameBoardFiles";

    // "<category>_<index>" with every space replaced by "_" (Big Cats, 12 -> Big_Cats_12).
    static std::string FormatBoardId(const std::string& category, int32_t levelIndex);

    // Reads the board file "WordGameBoardFiles/<boardId>". None, silently, when no such resource
    // exists. A file that breaks the board format or the board invariants (see CheckBoard), or an id
    // that would leave the board folder, is refused: one error line naming the id and the problem,
    // and none.
    static std::unique_ptr<WordBoard> LoadWordBoard(const std::string& boardId);

    // The first problem that makes a parsed board unplayable under `expectedId`
    // (WordBoard::PlayProblems), or nullopt when it is fine.
    static std::optional<std::string> CheckBoard(const WordBoard& board, const std::string& expectedId);

    // Boards are written by the board-making tool only: in the game this logs an error and writes
    // nothing.
    static void SaveWordBoard(const WordBoard& wordBoard, const std::string& directoryInResources);

    // The save file's JSON text for `data`: maps in their key order, booleans as True/False, texts
    // between double quotes with no escaping at all (raw control characters stay raw), no white space.
    static std::string ConvertToJsonString(const JsonValue& data);

    // Milliseconds since 1970-01-01 00:00 UTC from the live scene's clock: the tween clock.
    static double SystemTimeInMilliseconds();

    // Visible width of the main camera in world units; 0 without a live scene.
    static float WorldWidth();
};

}  // namespace QuillmoorGames::WordGame
