#include "app/SceneData.h"

#include <nlohmann/json.hpp>

#include "engine/Files.h"

namespace QuillmoorGames::WordGame {

bool SceneData::Load(const std::string& path, SceneData& out, std::vector<std::string>& errors) {
    const std::string fileName = path.substr(path.find_last_of('/') + 1);
    engine::FileText read = engine::ReadFileText(path, kMaxFileBytes);
    if (!read.Ok()) {
        errors.push_back(path + ": cannot be read (" + read.problem + ")");
        return false;
    }
    const std::optional<std::string> text = std::move(read.text);
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        // Parse again with exceptions on, only to name the place of the syntax error. A number too
        // large for a double is reported as out_of_range, not parse_error: catch every JSON error.
        try {
            nlohmann::json unused = nlohmann::json::parse(*text);
            (void)unused;
        } catch (const nlohmann::json::exception& e) {
            errors.push_back(fileName + ": not valid JSON (" + e.what() + ")");
            return false;
        }
        errors.push_back(fileName + ": not valid JSON");
        return false;
    }
    return FromJson(doc, fileName, out, errors);
}

bool SceneData::FromJson(const nlohmann::json& scene, const std::string& fileName, SceneData& out,
                         std::vector<std::string>& errors) {
    if (!scene.is_object()) {
        errors.push_back(fileName + ": expected a JSON object at the top level");
        return false;
    }
    // Every section is checked, so one run reports every problem of the file.
    bool ok = CoreSceneData::Parse(scene, fileName, out.core, errors);
    ok = BoardSettings::Parse(scene, fileName, out.board, errors) && ok;
    ok = UISettings::Parse(scene, fileName, out.ui, errors) && ok;
    ok = AdsSettings::Parse(scene, fileName, out.ads, errors) && ok;
    return ok;
}

}  // namespace QuillmoorGames::WordGame
