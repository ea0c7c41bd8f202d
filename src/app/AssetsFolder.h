#pragma once
// AssetsFolder: where the game's data is when --assets does not say. An installed game keeps it at
// a fixed place relative to its executable (<prefix>/games/letterloom reads
// <prefix>/share/games/letterloom), so a package works wherever it is unpacked; a game run from its
// build tree has no such folder beside it and uses the source tree's assets/ instead.
#include <string>

namespace QuillmoorGames::WordGame {

class AssetsFolder {
  public:
    // The running executable's path with symbolic links resolved, or "" where the system does not
    // say (the browser has no executable file).
    static std::string RunningExecutable();

    // `installedRelative` taken from the folder of `executable` when that folder holds scene.json,
    // normalised ("/usr/games/../share/games/letterloom" reads "/usr/share/games/letterloom");
    // otherwise `sourceTree`. Never fails: a folder without scene data is reported by the scene
    // loader, which names the file it could not read.
    static std::string Default(const std::string& executable, const std::string& installedRelative,
                               const std::string& sourceTree);
};

}  // namespace QuillmoorGames::WordGame
