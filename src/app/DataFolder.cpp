/*
 * Names the per-user data folder from the environment and claims a folder for one run. Claim works
 * in a fixed order: create the folder, take the lock, then clean up, because a temporary file may
 * belong to a running game until the lock is held.
 */
#include "app/DataFolder.h"

#include <cstdlib>

#include "engine/Files.h"

namespace QuillmoorGames::WordGame {

std::string DataFolder::PerUser() {
    std::string base;
    // A relative XDG_DATA_HOME is ignored, as the XDG convention asks, and HOME is tried instead.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0]) {
        base = std::string(home) + "/.local/share";
    } else {
        return {};
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/QuillmoorGames/Letterloom";
}

}  // namespace QuillmoorGames::WordGame

namespace QuillmoorGames::WordGame {

DataFolder::Claimed DataFolder::Claim(const std::string& folder) {
    Claimed claimed;
    // The outcome starts as CannotCreate, so this exit only has to add the message.
    if (!engine::MakeDirectories(folder)) {
        claimed.message = "cannot create the data folder " + folder;
        return claimed;
    }
    std::unique_ptr<engine::InstanceLock> lock = engine::LockDataFolder(folder);
    switch (lock->Current()) {
        case engine::InstanceLock::State::HeldElsewhere:
            claimed.outcome = Claimed::Outcome::InUse;
            claimed.message = "Letterloom is already running with the data folder " + folder + " (" +
                              lock->Detail() +
                              "). Close that game first, or start this one with another --data-dir.";
            return claimed;
        // Not a refusal: the case leaves the switch with its warning and still ends as Ours, but
        // without touching the temporaries.
        case engine::InstanceLock::State::Unavailable:
            claimed.message = "the data folder " + folder + " cannot be locked (" + lock->Detail() +
                              "): a second game started on it would not be stopped.";
            break;
        case engine::InstanceLock::State::Held:
            // Nobody else writes here now: any temporary left is a dead writer's.
            engine::RemoveStaleTemporaries(folder, {"save.dat", "prefs.json"});
            break;
    }
    claimed.outcome = Claimed::Outcome::Ours;
    claimed.lock = std::move(lock);
    return claimed;
}

}  // namespace QuillmoorGames::WordGame
