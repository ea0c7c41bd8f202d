/*
 * Takes an exclusive flock on a file in the data folder, once, in the constructor, and holds it
 * for as long as the object keeps its descriptor open. The outcome is stored as a state and a
 * message that do not change afterwards. The winner writes its process id into the file, and a
 * process that finds the lock taken reads that id for its message.
 */
#include "engine/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

class FolderLock : public InstanceLock {
  public:
    explicit FolderLock(const std::string& folder) {
        const std::string path = folder + "/instance.lock";
        // There is no O_TRUNC, because the file is opened before the lock is decided and
        // truncating would wipe the holder's id. O_CLOEXEC keeps a program started from this one
        // from inheriting the descriptor and with it the lock.
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
        if (fd_ < 0) {
            detail_ = "cannot open " + path + ": " + std::strerror(errno);
            return;
        }
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            state_ = State::Held;
            WriteOwnId();
            return;
        }
        if (errno == EWOULDBLOCK) {
            state_ = State::HeldElsewhere;
            detail_ = ReadHolder();
        } else {
            detail_ = "cannot lock " + path + ": " + std::strerror(errno);
        }
        ::close(fd_);
        // Marks the descriptor as closed so the destructor does not close that number again.
        fd_ = -1;
    }
    ~FolderLock() override {
        if (fd_ >= 0) ::close(fd_);  // closing the only descriptor releases the lock
    }
    State Current() const override { return state_; }
    std::string Detail() const override { return detail_; }

  private:
    void WriteOwnId() {
        const std::string id = std::to_string(long(::getpid())) + "\n";
        // Truncating first keeps digits of a longer earlier id from trailing a shorter one. A
        // failed write is ignored, since the lock is held either way.
        if (::ftruncate(fd_, 0) == 0) (void)!::pwrite(fd_, id.data(), id.size(), 0);
    }
    // The file may still be empty if the holder has locked it but not yet written, which gives the
    // general wording.
    std::string ReadHolder() const {
        char text[32] = {};
        const ssize_t n = ::pread(fd_, text, sizeof text - 1, 0);
        std::string id = n > 0 ? std::string(text, size_t(n)) : std::string();
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
        // Only digits: the file is ours, but a message shows what it holds.
        if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) return "another process";
        return "process " + id;
    }

    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string detail_;
};

}  // namespace

std::unique_ptr<InstanceLock> LockDataFolder(const std::string& folder) {
    return std::make_unique<FolderLock>(folder);
}

}  // namespace engine
