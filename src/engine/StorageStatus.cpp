/*
 * Keeps the last reported outcome of each named store and derives one overall status from them.
 * Report and Clear raise a version number when that overall status changes, so a caller can poll
 * the number cheaply. FromError turns an errno value into a failure kind, and the exported C
 * function feeds in reports under a browser store's name.
 */
#include "engine/StorageStatus.h"

#include <cerrno>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <sys/statvfs.h>
#endif

namespace engine {
namespace {

struct Store {
    std::string name;
    StorageFailure failure = StorageFailure::None;
    uint64_t reported = 0;  // the report's number, to find the latest failure
};

struct State {
    std::vector<Store> stores;
    uint64_t reports = 0;
    uint64_t version = 0;
};

State& Stores() {
    static State state;
    return state;
}

}  // namespace

void StorageStatus::Report(const std::string& store, StorageFailure failure) {
    State& state = Stores();
    Store* entry = nullptr;
    for (Store& s : state.stores)
        if (s.name == store) entry = &s;
    if (!entry) {
        if (failure == StorageFailure::None) return;  // a store that never failed changes nothing
        state.stores.push_back({store});
        entry = &state.stores.back();
    }
    // A repeated success is ignored, but a repeated failure goes on and becomes the latest.
    if (entry->failure == failure && failure == StorageFailure::None) return;
    // If A reports Full and then B ReadOnly, the status is ReadOnly; when B recovers it returns to
    // Full, and each change raises the version.
    const StorageFailure before = Current();
    entry->failure = failure;
    entry->reported = ++state.reports;
    if (Current() != before) ++state.version;
}

StorageFailure StorageStatus::Current() {
    const Store* latest = nullptr;
    for (const Store& s : Stores().stores)
        if (s.failure != StorageFailure::None && (!latest || s.reported > latest->reported)) latest = &s;
    return latest ? latest->failure : StorageFailure::None;
}

uint64_t StorageStatus::Version() {
    return Stores().version;
}

void StorageStatus::Clear() {
    State& state = Stores();
    // The version must be decided before the stores are erased, and it is never reset.
    if (Current() != StorageFailure::None) ++state.version;
    state.stores.clear();
}

StorageFailure StorageStatus::FromError(int error, const std::string& folder) {
    switch (error) {
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return StorageFailure::Full;
        case EROFS:
        case EACCES:
        case EPERM:
            return StorageFailure::ReadOnly;
        default:
            break;
    }
#ifndef __EMSCRIPTEN__
    // The error code was not conclusive, so the file system itself is asked; an empty folder means
    // the current directory.
    struct statvfs fs {};
    if (::statvfs(folder.empty() ? "." : folder.c_str(), &fs) == 0) {
        if (fs.f_flag & ST_RDONLY) return StorageFailure::ReadOnly;
        if (fs.f_bavail == 0) return StorageFailure::Full;
    }
#else
    (void)folder;
#endif
    return StorageFailure::Other;
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
EMSCRIPTEN_KEEPALIVE
#endif
extern "C" void letterloom_report_storage(int failure) {
    // Codes outside the enum's range are reported as Other, not cast blindly.
    const bool known = failure >= 0 && failure <= int(engine::StorageFailure::Other);
    engine::StorageStatus::Report("browser storage",
                                  known ? engine::StorageFailure(failure) : engine::StorageFailure::Other);
}
