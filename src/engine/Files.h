#pragma once
// Whole-file text reading and writing. Reads are capped and open only regular files, never blocking
// on a FIFO or a device that happens to sit where a file is expected. Writes are atomic: the text
// goes to a temporary file of its own in the same folder, is flushed to disk, and is renamed over
// the target, so a crash mid-write never leaves a half-written file and two writers never share a
// temporary.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

namespace engine {

// What a capped read found.
struct FileText {
    enum class Status { Read, Missing, NotRegular, TooLarge, Failed };
    Status status = Status::Failed;
    std::string text;     // the whole file when Read, else empty
    std::string problem;  // why it was not read, as the end of a log line ("it is a FIFO, not a file")
    bool Ok() const { return status == Status::Read; }
};

// Reads the file at `path` whole if it is a regular file of at most `maxBytes` (a link to one is
// followed). Anything else is not opened for reading at all (a FIFO, a device, a folder), or not
// read past the cap, so no file costs more memory than the limit or blocks the caller.
FileText ReadFileText(const std::string& path, size_t maxBytes);

// Generous cap for files that have no tighter limit of their own.
inline constexpr size_t kDefaultMaxReadBytes = 16u << 20;
// ReadFileText's text, or none for any problem.
std::optional<std::string> ReadTextFile(const std::string& path, size_t maxBytes = kDefaultMaxReadBytes);
// The same; *tooLarge (when given) tells an outsized file from other problems.
std::optional<std::string> ReadTextFile(const std::string& path, size_t maxBytes, bool* tooLarge);

// A free name beside `path` for keeping an unusable file: <path>.corrupt, then .corrupt.2, .corrupt.3
// ... so an earlier copy is never overwritten, however many there are.
std::string CorruptCopyPath(const std::string& path);
// On failure returns false, sets `error` and leaves any previous file untouched. The temporary is
// <path>.tmp.<process id>.<count>, unique to this write.
bool WriteTextFileAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
// Removes the temporaries that writers of these files in `folder` left when they died mid-write
// (the current <file>.tmp.<pid>.<n> form and the older <file>.tmp), also those of their kept
// copies (<file>.corrupt.N). Call it only while no other process writes there (with the data
// folder's instance lock held). Returns how many were removed.
int RemoveStaleTemporaries(const std::string& folder, std::initializer_list<const char*> files);
// Runs after every successful WriteTextFileAtomic with the path written, on the writing thread.
// Where the file system is only a copy of the real storage (the browser build keeps its files in
// memory and copies them to the browser's database), the hook makes the write durable at once.
// None by default; an empty function removes it.
void SetFileWrittenHook(std::function<void(const std::string&)> hook);
std::function<void(const std::string&)>& FileWrittenHook();
// True for a regular file (or a link to one).
bool FileExists(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool MakeDirectories(const std::string& path);

}  // namespace engine
