#pragma once
// DataFolder: where the game keeps save.dat and its preferences when --data-dir does not say: the
// per-user application data folder, the same one SDL_GetPrefPath("QuillmoorGames", "Letterloom")
// names (on Linux $XDG_DATA_HOME/QuillmoorGames/Letterloom, by default under ~/.local/share).
// Claim takes a folder for one run of the game.
#include <memory>
#include <string>

#include "engine/InstanceLock.h"

namespace QuillmoorGames::WordGame {

class DataFolder {
  public:
    // The per-user folder (with no trailing slash), or "" when neither XDG_DATA_HOME nor HOME is
    // set. Does not create it.
    static std::string PerUser();

    struct Claimed {
        enum class Outcome {
            Ours,          // the folder is this run's alone (or no lock exists there: see warning)
            InUse,         // another running game has it: this one must not start on it
            CannotCreate,  // the folder does not exist and cannot be made
        };
        Outcome outcome = Outcome::CannotCreate;
        // Held for the life of the run; none unless Ours.
        std::unique_ptr<engine::InstanceLock> lock;
        // The line for the player when not Ours; for Ours, a warning when no lock could be taken.
        std::string message;
    };
    // Creates `folder`, takes its instance lock and, once it is held, removes the temporaries that
    // a game killed mid-write left there. Where no lock can be taken at all (a read-only folder,
    // a file system without locks) the game still runs, with a warning, as before locks existed.
    static Claimed Claim(const std::string& folder);
};

}  // namespace QuillmoorGames::WordGame
