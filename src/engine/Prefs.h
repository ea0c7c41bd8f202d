#pragma once
// The persistent key-value preference store: string, int and float values under text keys, kept
// in one JSON file in the data folder and rewritten atomically on every change. A missing or
// unreadable file starts an empty store (an unreadable one is logged and moved aside, not lost).
#include <cstddef>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Prefs {
  public:
    // An in-memory store (path empty) or one backed by `path`.
    explicit Prefs(std::string path = "");

    bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);

    const std::string& Path() const { return path_; }

    // A preferences file over this size is treated as unreadable (moved aside); real ones hold a few
    // short keys.
    static constexpr size_t kMaxFileBytes = 64 * 1024;

  private:
    void MoveAside(const std::string& reason);
    using Value = std::variant<std::string, int, float>;
    void Load();
    void Write() const;
    std::string path_;
    std::map<std::string, Value> values_;
};

}  // namespace engine
