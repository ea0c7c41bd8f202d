/*
 * Collects timestamped names in one process-wide list and formats them as text on request.
 */
#include "engine/StartupTrace.h"

#include <chrono>
#include <cstdio>

namespace engine::StartupTrace {
namespace {

constexpr size_t kMaxMarks = 64;

std::vector<std::pair<const char*, double>>& Store() {
    // Built on first use, so marks work even during static initialisation.
    static std::vector<std::pair<const char*, double>> marks;
    return marks;
}

}  // namespace

void Mark(const char* what) {
    auto& marks = Store();
    if (marks.size() >= kMaxMarks) return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Only the pointer is kept, so the text must outlive the list.
    marks.emplace_back(what, std::chrono::duration<double, std::milli>(now).count());
}

const std::vector<std::pair<const char*, double>>& Marks() {
    return Store();
}

std::string Report() {
    std::string out;
    char line[160];
    for (const auto& [name, ms] : Store()) {
        std::snprintf(line, sizeof line, "startup %s %.3f\n", name, ms);
        out += line;
    }
    return out;
}

}  // namespace engine::StartupTrace
