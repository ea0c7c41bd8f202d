#pragma once
// StartupTrace: named moments of the start-up on the monotonic clock (milliseconds of
// std::chrono::steady_clock, CLOCK_MONOTONIC on Linux), so a measurement from outside the process
// can say where the time between the process start and the first frame on screen went. Marks are
// kept in order; recording one costs a clock read. Main thread only.
#include <string>
#include <utility>
#include <vector>

namespace engine::StartupTrace {

// Records `what` at the current time (a static string; the first 64 marks are kept).
void Mark(const char* what);
// The marks so far: name and monotonic milliseconds.
const std::vector<std::pair<const char*, double>>& Marks();
// The marks as lines "startup <name> <ms>" (ms with three decimals), one per mark.
std::string Report();

}  // namespace engine::StartupTrace
