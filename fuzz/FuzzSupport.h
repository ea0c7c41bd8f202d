#pragma once
// Shared pieces of the fuzz targets: a failed property aborts (libFuzzer then keeps the input as a
// crash), the log is kept quiet unless LETTERLOOM_FUZZ_LOG is set, a scratch folder per process,
// and the private steps of the game manager that the save-file targets drive directly.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "core/GameManager.h"
#include "core/JsonValue.h"
#include "core/SaveCodec.h"
#include "engine/Log.h"

// A property of the code under test that must hold for every input.
#define FUZZ_CHECK(condition, what)                                                                    \
    do {                                                                                               \
        if (!(condition)) {                                                                            \
            std::fprintf(stderr, "%s:%d: property failed: %s\n  %s\n", __FILE__, __LINE__, #condition, \
                         std::string(what).c_str());                                                   \
            std::abort();                                                                              \
        }                                                                                              \
    } while (false)

namespace QuillmoorGames::WordGame {

// The save-file steps of a play state: the codec's, and GameManager's fresh state of a board, which is
// private to it (it names this class its friend).
class GameManagerTestAccess {
  public:
    using BoardState = GameManager::BoardState;

    static std::shared_ptr<BoardState> CreateBoardStateFromJson(const JsonValue& json, std::string* error) {
        return SaveCodec::BoardStateFromJson(json, error);
    }
    static std::shared_ptr<BoardState> CreateNewBoardState(const WordBoard& board) {
        return GameManager::CreateNewBoardState(board);
    }
    static JsonValue ConvertBoardStateToJson(const BoardState& state) {
        return SaveCodec::BoardStateToJson(state);
    }
};

}  // namespace QuillmoorGames::WordGame

namespace fuzzsupport {

// Silences the stderr log sink once per process (the readers log every refused input).
inline void QuietLog() {
    static const bool once = [] {
        if (!std::getenv("LETTERLOOM_FUZZ_LOG")) engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)once;
}

// A scratch folder of this process, removed at a normal exit. It lives in memory (/dev/shm) where
// there is one: the game flushes every save to disk, which would otherwise dominate each run.
inline const std::filesystem::path& ScratchFolder() {
    struct Folder {
        std::filesystem::path path;
        Folder() {
            std::error_code ec;
            const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                                   ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path();
            path = base / ("letterloom-fuzz-" + std::to_string(getpid()));
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static Folder folder;
    return folder.path;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Removes everything inside `folder` (the folder stays).
inline void EmptyFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

// Printable form of bytes for property messages: control and non-ASCII bytes as \xNN.
inline std::string Escaped(std::string_view bytes) {
    std::string out;
    char buffer[8];
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += char(c);
        } else {
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        }
    }
    return out;
}

}  // namespace fuzzsupport
