#pragma once
// Log: single-line info/warning/error messages in the game's exact wording.
// Lines go to every attached sink; by default a sink that prints to stderr.
// Thread-safe enough for the generator's workers: sinks are only changed on the main thread
// while no worker runs, and each line is written with one call.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class Log {
  public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    static void Write(LogLevel level, const std::string& message);

    // Returns a handle for RemoveSink. The stderr sink is handle 0.
    static int AddSink(Sink sink);
    static void RemoveSink(int handle);
    // Silences or restores the built-in stderr sink (tests and --quiet tools).
    static void SetStderrEnabled(bool enabled);
};

// Records every line written while it lives; for tests.
class LogCapture {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(bool alsoPrint = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(LogLevel level, const std::string& text) const;
    size_t Count(LogLevel level, const std::string& text) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int handle_;
    bool restoreStderr_;
};

}  // namespace engine
