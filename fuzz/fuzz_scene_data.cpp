// Scene data from arbitrary text: the file loader (JSON syntax and its error message), the whole
// document, and each section's own parser (catalogue and game values, board and word grid, screens,
// sound and links), also on documents that are not objects.
//
// Properties: nothing throws; a parser fails exactly when it reports a problem, every problem names
// the file; loading the file agrees with parsing its text; and values that pass are in the ranges the
// readers promise (sizes positive, names safe for board ids, asset paths inside the assets folder,
// links of the schemes the platform opens).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "app/SceneData.h"
#include "core/Utilities.h"

using namespace QuillmoorGames::WordGame;
using fuzzsupport::Escaped;

namespace {

constexpr const char* kFile = "scene.json";

void CheckProblems(bool ok, const std::vector<std::string>& errors, size_t before, const char* parser) {
    FUZZ_CHECK(ok == (errors.size() == before),
               std::string(parser) + ": success does not match the problems");
    for (size_t i = before; i < errors.size(); ++i)
        FUZZ_CHECK(errors[i].rfind(std::string(kFile) + ": ", 0) == 0,
                   std::string(parser) + ": a problem without the file name: " + errors[i]);
}

bool InsideAssets(const std::string& path) {
    return path.empty() || (path.front() != '/' && path.find("..") == std::string::npos &&
                            path.find('\\') == std::string::npos);
}

bool OpenableLink(const std::string& link) {
    for (const char* scheme : {"http://", "https://", "market://", "itms-apps://"})
        if (link.rfind(scheme, 0) == 0) return true;
    return link.empty();
}

void CheckCore(const CoreSceneData& core) {
    std::set<std::string> ids;
    for (const auto& category : core.categoryInfos) {
        FUZZ_CHECK(category, "a null category");
        const std::string& name = category->name;
        FUZZ_CHECK(!name.empty() && name != GameManager::dailyPuzzleId, "an unusable category name");
        for (char c : name)
            FUZZ_CHECK((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-' || c == ' ',
                       "a category name unsafe for board ids: " + Escaped(name));
        FUZZ_CHECK(ids.insert(Utilities::FormatBoardId(name, 0)).second, "two categories share board ids");
        for (const std::string* picture :
             {&category->icon, &category->item_bg, &category->icon_arrow, &category->cat_icon})
            FUZZ_CHECK(InsideAssets(*picture), "a category picture outside the assets: " + Escaped(*picture));
    }
    FUZZ_CHECK(core.startingHints >= 0 && core.adLevelCompleteAmount >= 1, "game values out of range");
    FUZZ_CHECK(InsideAssets(core.dailyPuzzleIcon), "the daily icon outside the assets");
}

void CheckBoardSettings(const BoardSettings& b) {
    for (float positive : {b.boardWidth, b.boardHeight, b.tileTouchOffset, b.tileTemplateSize,
                           b.letterFontSize, b.lineThickness, b.lineEndSize, b.gridWidth, b.gridTileSize})
        FUZZ_CHECK(positive > 0, "a board size that must be positive is not");
    for (float nonNegative :
         {b.boardBottom, b.tileSpacing, b.tileCornerRadius, b.tileShadowOffset, b.gridTop,
          b.spaceBetweenLetters, b.spaceBetweenWords, b.spaceBetweenRows, b.slotCornerRadius})
        FUZZ_CHECK(nonNegative >= 0, "a board spacing that must not be negative is");
}

void CheckUiSettings(const UISettings& ui) {
    FUZZ_CHECK(ui.animationSpeed >= 0 && ui.bannerHeight >= 0, "ui values out of range");
    FUZZ_CHECK(ui.maxSimultaneousSounds >= 1 && ui.maxSimultaneousSounds <= 1000000,
               "sound count out of range");
    for (const auto& [name, clip] : ui.clips) {
        FUZZ_CHECK(!clip.empty() && InsideAssets(clip), "a clip outside the assets: " + Escaped(clip));
        const auto& names = UISettings::SoundNames();
        FUZZ_CHECK(std::find(names.begin(), names.end(), name) != names.end(), "a clip for an unknown sound");
    }
    for (const std::string* link : {&ui.privacyPolicy, &ui.iosReviewPrefix, &ui.androidDetailsPrefix,
                                    &ui.webDetailsPrefix, &ui.moreGames, &ui.configUrl})
        FUZZ_CHECK(OpenableLink(*link), "a link the platform would not open: " + Escaped(*link));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The loader, from a file: syntax errors and section problems alike come back as lines.
    static const std::filesystem::path file = fuzzsupport::ScratchFolder() / kFile;
    fuzzsupport::WriteFile(file, text);
    SceneData loaded;
    std::vector<std::string> loadErrors;
    const bool loadedOk = SceneData::Load(file.string(), loaded, loadErrors);
    CheckProblems(loadedOk, loadErrors, 0, "SceneData::Load");

    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        FUZZ_CHECK(!loadedOk, "the loader accepted text that is not JSON");
        return 0;
    }

    std::vector<std::string> errors;
    SceneData whole;
    const bool ok = SceneData::FromJson(doc, kFile, whole, errors);
    CheckProblems(ok, errors, 0, "SceneData::FromJson");
    FUZZ_CHECK(ok == loadedOk, "loading the file and parsing its text disagree");

    // Each section parser alone, on the document and on the first value inside it (often not an
    // object at all), must hold the same promises.
    std::vector<const nlohmann::json*> documents{&doc};
    if (doc.is_structured() && !doc.empty()) documents.push_back(&*doc.begin());
    for (const nlohmann::json* d : documents) {
        CoreSceneData core;
        size_t before = errors.size();
        bool sectionOk = CoreSceneData::Parse(*d, kFile, core, errors);
        CheckProblems(sectionOk, errors, before, "CoreSceneData::Parse");
        if (sectionOk) CheckCore(core);

        BoardSettings board;
        before = errors.size();
        sectionOk = BoardSettings::Parse(*d, kFile, board, errors);
        CheckProblems(sectionOk, errors, before, "BoardSettings::Parse");
        if (sectionOk) CheckBoardSettings(board);

        UISettings ui;
        before = errors.size();
        sectionOk = UISettings::Parse(*d, kFile, ui, errors);
        CheckProblems(sectionOk, errors, before, "UISettings::Parse");
        if (sectionOk) CheckUiSettings(ui);
    }
    return 0;
}
