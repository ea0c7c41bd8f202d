// letterloom-boards content: the scene file's categories and daily pool from the designers' sources.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Commands.h"
#include "ContentSource.h"
#include "engine/Files.h"

namespace QuillmoorGames::WordGame::tool {

namespace fs = std::filesystem;

// Builds the new scene text in memory first and touches the disk only when it differs, so a
// failure in the sources or the scene leaves the scene file as it was.
int RunContent(const ContentArgs& args) {
    std::vector<std::string> errors;
    const std::optional<ContentSource> content = ContentSource::Load(args.source, errors);
    if (!content) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return kFailed;
    }
    const engine::FileText text = engine::ReadFileText(args.scene, engine::kDefaultMaxReadBytes);
    if (!text.Ok()) {
        std::fprintf(stderr, "%s: cannot be read (%s)\n", args.scene.c_str(), text.problem.c_str());
        return kFailed;
    }
    std::string error;
    const std::optional<std::string> scene = content->ApplyToScene(text.text, error);
    if (!scene) {
        std::fprintf(stderr, "%s: %s\n", args.scene.c_str(), error.c_str());
        return kFailed;
    }
    size_t levels = 0;
    for (const ContentSource::Category& c : content->Categories()) levels += c.levels.size();
    // The comparison is exact text, so a difference in formatting alone also counts as a change.
    // An unchanged file is not rewritten and keeps its modification time.
    if (*scene == text.text) {
        std::printf("%s is up to date: %zu categories, %zu levels, %zu daily puzzles\n", args.scene.c_str(),
                    content->Categories().size(), levels, content->DailyPuzzles().size());
        return kOk;
    }
    // In check mode a difference is a failure and nothing is written.
    if (args.check) {
        std::printf("%s differs from what %s builds: run make boards\n", args.scene.c_str(),
                    args.source.c_str());
        return kFailed;
    }
    const fs::path target(args.scene);
    // "assets/scene.json" is written first as "assets/.scene.json.tmp". Being in the same folder,
    // it can be renamed over the scene in one step, so a reader does not meet a half-written file.
    const fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << *scene;
        // Flushing brings buffered write errors out before the stream is tested. The enclosing
        // block then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            std::fprintf(stderr, "%s: cannot be written\n", temporary.string().c_str());
            return kFailed;
        }
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        std::fprintf(stderr, "%s: %s\n", args.scene.c_str(), ec.message().c_str());
        // The message is printed first because this call overwrites `ec`.
        fs::remove(temporary, ec);
        return kFailed;
    }
    std::printf("wrote %s: %zu categories, %zu levels, %zu daily puzzles\n", args.scene.c_str(),
                content->Categories().size(), levels, content->DailyPuzzles().size());
    return kOk;
}

}  // namespace QuillmoorGames::WordGame::tool
