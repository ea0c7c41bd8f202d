#pragma once
// DataFolder: where the game keeps save.dat and its preferences when --data-dir does not say: the
// per-user application data folder, the same one SDL_GetPrefPath("QuillmoorGames", "Letterloom")
// names (on Linux $XDG_DATA_HOME/QuillmoorGames/Letterloom, by default under ~/.local/share).
#include <string>

namespace QuillmoorGames::WordGame {

class DataFolder {
  public:
    // The per-user folder (with no trailing slash), or "" when neither XDG_DATA_HOME nor HOME is
    // set. Does not create it.
    static std::string PerUser();
};

}  // namespace QuillmoorGames::WordGame
