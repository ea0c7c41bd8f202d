#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>
#include <vector>

namespace engine {

namespace {

// What kind of thing stands where a file was expected, for the log.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

FileText Problem(FileText::Status status, std::string why) {
    FileText result;
    result.status = status;
    result.problem = std::move(why);
    return result;
}

std::string TooLargeText(size_t maxBytes) {
    return "it is larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

FileText ReadFileText(const std::string& path, size_t maxBytes) {
    using Status = FileText::Status;
    // Look before opening: opening a device or a FIFO can block or have effects of its own.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Problem(Status::Missing, "it does not exist");
        return Problem(Status::Failed, std::string("it cannot be examined: ") + std::strerror(errno));
    }
    if (!S_ISREG(st.st_mode))
        return Problem(Status::NotRegular,
                       std::string("it is ") + KindOf(st.st_mode) + ", not a regular file");
    if (uint64_t(st.st_size) > maxBytes) return Problem(Status::TooLarge, TooLargeText(maxBytes));
    // Non-blocking in case something else was put there since the look.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Problem(Status::Missing, "it does not exist");
        return Problem(Status::Failed, std::string("it cannot be opened: ") + std::strerror(errno));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return Problem(Status::NotRegular,
                       std::string("it is ") + KindOf(st.st_mode) + ", not a regular file");
    FileText result;
    result.text.reserve(size_t(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Problem(Status::Failed, std::string("it cannot be read: ") + std::strerror(errno));
        }
        if (n == 0) break;
        // The file may have grown since it was looked at: the cap holds for what is read.
        if (result.text.size() + size_t(n) > maxBytes)
            return Problem(Status::TooLarge, TooLargeText(maxBytes));
        result.text.append(buffer, size_t(n));
    }
    result.status = Status::Read;
    return result;
}

std::optional<std::string> ReadTextFile(const std::string& path, size_t maxBytes) {
    FileText read = ReadFileText(path, maxBytes);
    if (!read.Ok()) return std::nullopt;
    return std::move(read.text);
}

std::optional<std::string> ReadTextFile(const std::string& path, size_t maxBytes, bool* tooLarge) {
    FileText read = ReadFileText(path, maxBytes);
    if (tooLarge) *tooLarge = read.status == FileText::Status::TooLarge;
    if (!read.Ok()) return std::nullopt;
    return std::move(read.text);
}

std::string CorruptCopyPath(const std::string& path) {
    // Anything at all under a name (a folder, a dangling link) keeps that name taken.
    auto taken = [](const std::string& name) {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(name, ec));
    };
    std::string aside = path + ".corrupt";
    for (unsigned long n = 2; taken(aside); ++n) aside = path + ".corrupt." + std::to_string(n);
    return aside;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool MakeDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

namespace {

// Creates this write's own temporary beside `path`; -1 with errno set on failure.
int CreateTemporary(const std::string& path, std::string& tmp) {
    static std::atomic<unsigned long> count{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The count alone is unique within this process; a leftover of a dead process that had the
        // same id makes O_EXCL refuse, and the next count is tried.
        tmp = path + ".tmp." + std::to_string(long(::getpid())) + "." + std::to_string(count++);
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

bool WriteTextFileAtomic(const std::string& path, const std::string& text, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + std::strerror(errno);
        return false;
    };
    std::string tmp;
    int fd = CreateTemporary(path, tmp);
    if (fd < 0) return fail("cannot create " + tmp);
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int saved = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            errno = saved;
            return fail("cannot write " + tmp);
        }
        done += size_t(n);
    }
    if (::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot flush " + tmp);
    }
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return fail("cannot close " + tmp);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot replace " + path);
    }
    // Make the rename itself durable: sync the folder that holds the file.
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (FileWrittenHook()) FileWrittenHook()(path);
    return true;
}

int RemoveStaleTemporaries(const std::string& folder, std::initializer_list<const char*> files) {
    std::vector<std::regex> patterns;
    for (const char* file : files) {
        const std::string escaped =
            std::regex_replace(std::string(file), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
        patterns.emplace_back(escaped + R"((\.corrupt(\.[0-9]+)?)?\.tmp(\.[0-9]+\.[0-9]+)?)");
    }
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        bool match = false;
        for (const std::regex& pattern : patterns) match = match || std::regex_match(name, pattern);
        // Only plain files: a link or a folder of that name is not a temporary this code made.
        std::error_code kindError;
        if (!match || !std::filesystem::is_regular_file(it->symlink_status(kindError))) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

std::function<void(const std::string&)>& FileWrittenHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

void SetFileWrittenHook(std::function<void(const std::string&)> hook) {
    FileWrittenHook() = std::move(hook);
}

}  // namespace engine
