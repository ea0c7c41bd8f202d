#pragma once
// InstanceLock: one game at a time per data folder. Two games writing one save file would each
// overwrite the other's progress, so the game takes this lock on its data folder before it reads
// anything there and keeps it for the life of the process.
//
// The desktop lock is an advisory lock (flock) on <folder>/instance.lock: the system drops it
// when the process ends in any way, a kill included, so a crash never leaves the folder locked.
// The file holds the holder's process id, for the message of the instance that is turned away.
// A platform where the lock works differently (the browser, where tabs share one storage) puts
// its own LockDataFolder in place of this one; callers see only the state.
#include <memory>
#include <string>

namespace engine {

class InstanceLock {
  public:
    enum class State {
        Held,           // this process holds the folder
        HeldElsewhere,  // another running instance holds it
        Unavailable,    // no lock could be taken (for example a read-only folder); nothing is known
    };
    virtual ~InstanceLock() = default;
    // The state now. On the desktop it never changes after LockDataFolder; elsewhere a lock that
    // another instance held may pass to this one later.
    virtual State Current() const = 0;
    // For a message when not Held: who holds it or what failed ("process 4242").
    virtual std::string Detail() const = 0;
};

// Tries once to take the lock of `folder` (which must exist) without waiting. The lock is released
// when the returned object is destroyed.
std::unique_ptr<InstanceLock> LockDataFolder(const std::string& folder);

}  // namespace engine
