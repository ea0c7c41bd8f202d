#pragma once
// StorageStatus: whether what the game writes reaches lasting storage. Every writer of the player's
// progress reports each attempt here under the name of what it writes (the desktop's save file; the
// browser build's database copy of it), and the notice on screen follows Current(): a failure stays
// until a later write of that same store works. The one entry point for the browser's page script is
// letterloom_report_storage below. Main thread only; no SDL.
#include <cstdint>
#include <string>

namespace engine {

// Why a write did not reach lasting storage. The numbers are what the page script passes.
enum class StorageFailure : int { None = 0, Full = 1, ReadOnly = 2, Other = 3 };

class StorageStatus {
  public:
    // Records the outcome of one write of `store` (a name: "save file", "browser storage"); None
    // means it worked.
    static void Report(const std::string& store, StorageFailure failure);
    // The cause to tell the player: that of the latest failure of a store whose last write failed;
    // None while every store's last write worked.
    static StorageFailure Current();
    // Changes every time Current() may have changed, so a notice only looks when it must.
    static uint64_t Version();
    // Forgets every report (a new game in the same process, tests).
    static void Clear();
    // The cause of a failed write from its errno; where that says nothing specific, the folder is
    // asked whether it is read-only or out of space.
    static StorageFailure FromError(int error, const std::string& folder);
};

}  // namespace engine

// For the browser build's page script (exported there): reports the outcome of putting the files
// into the browser's database, as store "browser storage"; `failure` is a StorageFailure number.
extern "C" void letterloom_report_storage(int failure);
