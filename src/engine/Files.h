#pragma once
// Whole-file text reading and writing. Writes are atomic: the text goes to a temporary file in the
// same folder, is flushed to disk, and is renamed over the target, so a crash mid-write never
// leaves a half-written file.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace engine {

std::optional<std::string> ReadTextFile(const std::string& path);
// Reads at most `maxBytes`: a bigger file gives none with *tooLarge set (when given), so an outsized
// file never costs more memory than the limit.
std::optional<std::string> ReadTextFile(const std::string& path, size_t maxBytes, bool* tooLarge);
// A free name beside `path` for keeping an unusable file: <path>.corrupt, then .corrupt.2, .corrupt.3
// ... so an earlier copy is never overwritten (after 999 copies the last name is reused).
std::string CorruptCopyPath(const std::string& path);
// On failure returns false, sets `error` and leaves any previous file untouched.
bool WriteTextFileAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
// Runs after every successful WriteTextFileAtomic with the path written, on the writing thread.
// Where the file system is only a copy of the real storage (the browser build keeps its files in
// memory and copies them to the browser's database), the hook makes the write durable at once.
// None by default; an empty function removes it.
void SetFileWrittenHook(std::function<void(const std::string&)> hook);
std::function<void(const std::string&)>& FileWrittenHook();
bool FileExists(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool MakeDirectories(const std::string& path);

}  // namespace engine
