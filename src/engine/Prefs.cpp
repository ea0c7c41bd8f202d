#include "engine/Prefs.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {
// Values a hand-edited file could hold but the store cannot keep are left out, not wrapped or
// turned into infinity.
bool FitsInt(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
    const int64_t i = v.get<int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}
bool FitsFloat(double d) {
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}
}  // namespace

Prefs::Prefs(std::string path) : path_(std::move(path)) {
    if (!path_.empty()) Load();
}

void Prefs::Load() {
    FileText read = ReadFileText(path_, kMaxFileBytes);
    if (read.status == FileText::Status::Missing) return;
    if (!read.Ok()) {
        // An outsized file would cost a large write and flush on every toggle; a FIFO or a device
        // in its place is never opened for reading, so start-up cannot hang on it.
        MoveAside(read.problem);
        return;
    }
    try {
        auto j = nlohmann::json::parse(read.text);
        if (!j.is_object()) throw std::runtime_error("not an object");
        for (auto& [k, v] : j.items()) {
            // Each value is stored as {"s": text} / {"i": int} / {"f": float} so types survive.
            if (v.contains("s") && v["s"].is_string())
                values_[k] = v["s"].get<std::string>();
            else if (v.contains("i") && v["i"].is_number_integer() && FitsInt(v["i"]))
                values_[k] = v["i"].get<int>();
            else if (v.contains("f") && v["f"].is_number() && FitsFloat(v["f"].get<double>()))
                values_[k] = v["f"].get<float>();
        }
    } catch (const std::exception& e) {
        values_.clear();
        MoveAside(e.what());
    }
}

void Prefs::MoveAside(const std::string& reason) {
    // Numbered like the save file's copies, so a second bad file never replaces the first copy.
    const std::string aside = CorruptCopyPath(path_);
    if (std::rename(path_.c_str(), aside.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        Log::Error("Preferences file " + path_ + " could not be read (" + reason +
                   ") and could not be moved aside (" + why +
                   "); starting with defaults, and the next change replaces it.");
        return;
    }
    Log::Error("Preferences file " + path_ + " could not be read (" + reason + "); moved to " + aside +
               " and starting with defaults.");
}

void Prefs::Write() const {
    if (path_.empty()) return;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values_) {
        if (auto* s = std::get_if<std::string>(&v))
            j[k] = {{"s", *s}};
        else if (auto* i = std::get_if<int>(&v))
            j[k] = {{"i", *i}};
        else
            j[k] = {{"f", std::get<float>(v)}};
    }
    std::string error;
    if (!WriteTextFileAtomic(path_, j.dump(), &error)) Log::Error("Could not save preferences: " + error);
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

int Prefs::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

float Prefs::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    Write();
}
void Prefs::SetInt(const std::string& key, int value) {
    values_[key] = value;
    Write();
}
void Prefs::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    Write();
}
void Prefs::DeleteKey(const std::string& key) {
    if (values_.erase(key)) Write();
}

}  // namespace engine
