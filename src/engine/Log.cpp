/*
 * Sends each message, under one lock, to stderr if enabled and then to the registered sinks in
 * handle order. The static methods and the capture class share one process-wide state. A capture
 * is itself a sink with its own mutex, so during a write the log's lock is taken first and the
 * capture's second.
 */
#include "engine/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextHandle = 1;
    bool stderrEnabled = true;
};

LogState& State() {
    // Built on first use, so code that logs during another source file's static initialisation
    // still finds it ready.
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Info(const std::string& message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(const std::string& message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(const std::string& message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, const std::string& message) {
    LogState& s = State();
    // Held while the sinks run, so lines from several threads do not interleave. The mutex is not
    // recursive: a sink must not log, or add or remove sinks.
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.stderrEnabled) {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), message.c_str());
    }
    for (auto& [handle, sink] : s.sinks) sink(level, message);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    int handle = s.nextHandle++;
    s.sinks[handle] = std::move(sink);
    return handle;
}

void Log::RemoveSink(int handle) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sinks.erase(handle);
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.stderrEnabled = enabled;
}

LogCapture::LogCapture(bool alsoPrint) : restoreStderr_(false) {
    handle_ = Log::AddSink([this](LogLevel level, const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back({level, text});
    });
    if (!alsoPrint) {
        LogState& s = State();
        std::lock_guard<std::mutex> lock(s.mutex);
        // Keeping the earlier setting lets captures nest: the outer one stores true, the inner one
        // false, so only the outer destructor turns stderr back on.
        restoreStderr_ = s.stderrEnabled;
        s.stderrEnabled = false;
    }
}

LogCapture::~LogCapture() {
    // Waits for the log's lock, so once it returns no write can still be using the sink's raw this
    // pointer.
    Log::RemoveSink(handle_);
    if (restoreStderr_) Log::SetStderrEnabled(true);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(LogLevel level, const std::string& text) const {
    return Count(level, text) > 0;
}

size_t LogCapture::Count(LogLevel level, const std::string& text) const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    for (const auto& l : lines_)
        if (l.level == level && l.text == text) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

}  // namespace engine
