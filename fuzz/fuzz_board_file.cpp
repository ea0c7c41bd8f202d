// Board files: the text reader, the board checks the game applies before playing a board, the
// writer the board tool uses, and the packaged-resource path the game loads boards through.
//
// Properties: the reader either gives a board with N x N cells or a reason; whatever follows a fourth
// "," is ignored; UTF-8 <-> UTF-16 is lossless both ways; whatever the writer can write reads back as
// the same board; loading through
// the resource folder agrees with reading the text directly; and a board that passes the checks
// becomes a play state that survives the save file (written, read back, validated, unchanged).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "core/LenientJsonReader.h"
#include "core/Utilities.h"
#include "core/WordBoard.h"
#include "engine/Resources.h"

using namespace QuillmoorGames::WordGame;
using fuzzsupport::Escaped;

namespace {

constexpr const char* kStoredId = "Fuzz_0";  // the file name the loader is asked for

// Ids the game can ask for: built from a validated category name and an index, spaces replaced.
bool IsGameBoardId(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-'))
            return false;
    return true;
}

void CheckUtf8RoundTrips(std::string_view bytes) {
    if (std::optional<std::u16string> wide = WordBoard::WordFromUtf8(bytes)) {
        std::optional<std::string> back = WordBoard::WordToUtf8(*wide);
        FUZZ_CHECK(back && *back == bytes, "UTF-8 did not survive UTF-16: " + Escaped(bytes));
    }
    // The same bytes taken as UTF-16 code units.
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t(uint8_t(bytes[2 * i]) | (uint16_t(uint8_t(bytes[2 * i + 1])) << 8));
    if (std::optional<std::string> narrow = WordBoard::WordToUtf8(units)) {
        std::optional<std::u16string> back = WordBoard::WordFromUtf8(*narrow);
        FUZZ_CHECK(back && *back == units, "UTF-16 did not survive UTF-8: " + Escaped(*narrow));
    }
}

void CheckSameBoard(const WordBoard& a, const WordBoard& b, std::string_view text) {
    FUZZ_CHECK(a.id == b.id && a.size == b.size && a.words == b.words,
               "written board reads back differently");
    FUZZ_CHECK(a.wordTiles.size() == b.wordTiles.size(), "written board has another cell count");
    for (size_t i = 0; i < a.wordTiles.size(); ++i) {
        const WordBoard::WordTile& x = a.wordTiles[i];
        const WordBoard::WordTile& y = b.wordTiles[i];
        FUZZ_CHECK(x.used == y.used && x.hasLetter == y.hasLetter && (!x.hasLetter || x.letter == y.letter),
                   "cell " + std::to_string(i) + " changed through the writer: " + Escaped(text));
    }
}

// A board the game accepts is turned into a play state and must come back from the save file as is.
void CheckPlayStateSurvivesSave(const WordBoard& board) {
    using Access = GameManagerTestAccess;
    std::shared_ptr<GameManager::BoardState> state = Access::CreateNewBoardState(board);
    FUZZ_CHECK(state->tileStates.size() == board.wordTiles.size(), "play state has another cell count");
    const std::string text = Utilities::ConvertToJsonString(Access::ConvertBoardStateToJson(*state));
    std::string error;
    std::optional<JsonValue> parsed = LenientJsonReader::Parse(text, &error);
    FUZZ_CHECK(parsed, "the save text of an accepted board does not parse (" + error + "): " + Escaped(text));
    std::shared_ptr<GameManager::BoardState> back = Access::CreateBoardStateFromJson(*parsed, &error);
    FUZZ_CHECK(back,
               "the saved play state of an accepted board is refused (" + error + "): " + Escaped(text));
    FUZZ_CHECK(*back == *state, "the play state changed through the save file: " + Escaped(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckUtf8RoundTrips(text);

    WordBoard::ParseResult parsed = WordBoard::FromBoardFile(text);
    FUZZ_CHECK(bool(parsed.board) != !parsed.error.empty(),
               "expected a board or a reason, not both or neither");

    // Cut before a fourth ",", the text reads the same: a board alike, or the same reason.
    size_t cut = 0;
    for (int commas = 0; cut < text.size(); ++cut)
        if (text[cut] == ',' && ++commas == 4) break;
    if (cut < text.size() && text.size() <= WordBoard::kMaxFileBytes) {
        WordBoard::ParseResult head = WordBoard::FromBoardFile(text.substr(0, cut));
        FUZZ_CHECK(bool(head.board) == bool(parsed.board) && head.error == parsed.error,
                   "the fields after the fourth changed the reading: " + Escaped(text));
        if (head.board) CheckSameBoard(*parsed.board, *head.board, text);
    }

    // The loader reads the same bytes from the resource folder under a fixed id.
    static const std::filesystem::path assets = fuzzsupport::ScratchFolder() / "assets";
    static const bool rooted = (engine::Resources::SetAssetsRoot(assets.string()), true);
    (void)rooted;
    fuzzsupport::WriteFile(assets / "resources" / Utilities::BoardFilesDirectory / kStoredId, text);
    std::unique_ptr<WordBoard> loaded = Utilities::LoadWordBoard(kStoredId);

    if (!parsed.board) {
        FUZZ_CHECK(!loaded, "the loader accepted text the reader refuses: " + Escaped(text));
        return 0;
    }
    const WordBoard& board = *parsed.board;
    FUZZ_CHECK(board.size >= 0 && board.wordTiles.size() == size_t(board.size) * size_t(board.size),
               "a read board without N x N cells");
    FUZZ_CHECK(!board.words.empty(), "a read board without a word list");

    const std::optional<std::string> problem = Utilities::CheckBoard(board, kStoredId);
    FUZZ_CHECK(bool(loaded) == !problem, "the loader and the checks disagree: " + Escaped(text));
    if (loaded) CheckSameBoard(board, *loaded, text);

    std::string writeError;
    if (std::optional<std::string> written = board.ToBoardFile(&writeError)) {
        WordBoard::ParseResult again = WordBoard::FromBoardFile(*written);
        FUZZ_CHECK(again.board, "written board text is refused (" + again.error + "): " + Escaped(*written));
        CheckSameBoard(board, *again.board, text);
    } else {
        FUZZ_CHECK(!writeError.empty(), "the writer refused a board without saying why");
    }

    // Under its own id, the board as the game would take it if the catalogue named it so.
    if (!Utilities::CheckBoard(board, board.id)) {
        FUZZ_CHECK(board.size > 0, "an accepted board with N = 0");
        size_t letters = 0, wordLetters = 0;
        for (const auto& tile : board.wordTiles) letters += tile.hasLetter;
        for (const auto& word : board.words) {
            FUZZ_CHECK(!word.empty(), "an accepted board with an empty word");
            wordLetters += word.size();
        }
        FUZZ_CHECK(letters == wordLetters, "an accepted board whose letters do not match its words");
        if (IsGameBoardId(board.id)) CheckPlayStateSurvivesSave(board);
    }
    return 0;
}
