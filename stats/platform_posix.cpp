/*
 * Does the store's file work with POSIX calls: a lock held for an object's lifetime, appends
 * flushed to disk, whole-file reads, and renames that leave an existing target alone. Errors come
 * back as the system's text in a Failure. Descriptors are opened through openRetrying; Descriptor
 * closes them on each return path, except that FileLock keeps its own until destruction. The file
 * functions take no lock themselves, so callers must hold one where it matters.
 */
#include "stats/platform.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik::stats::platform {

namespace {

std::string reason(int error)
{
    return std::strerror(error);
}

// A signal can interrupt open, so EINTR tries again. Other errors return -1 with errno still set,
// which callers read at once. O_CLOEXEC keeps the descriptor, and any lock on it, from passing to
// a program started by exec.
int openRetrying(const char *path, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Sole owner of a descriptor, or of -1 after a failed open. A copy would close the same number
// twice, perhaps after it was reused.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// One write may take fewer bytes than asked: if 4 of 10 go out, the loop continues with the last
// 6. After a failure, the bytes already written stay in the file.
Failure writeAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return reason(errno);
        }
        data += written;
        size -= std::size_t(written);
    }
    return {};
}

// A file just made is on the disk only once its folder's entry is.
void syncFolder(const std::filesystem::path &folder)
{
    const Descriptor fd(openRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

}  // namespace

FileLock::FileLock(const std::filesystem::path &path, bool exclusive)
{
    int fd = openRetrying(path.c_str(), O_RDWR | O_CREAT, 0644);
    // flock needs no write access, so an existing read-only file can still be locked for reading.
    if (fd < 0 && !exclusive)
        fd = openRetrying(path.c_str(), O_RDONLY);
    if (fd < 0) {
        if (exclusive)
            failure_ = reason(errno);
        return;
    }
    int result;
    // Waits until conflicting holders let go; a signal only restarts the wait.
    do
        result = ::flock(fd, exclusive ? LOCK_EX : LOCK_SH);
    while (result < 0 && errno == EINTR);
    if (result < 0) {
        failure_ = reason(errno);
        ::close(fd);
        return;
    }
    handle_ = fd;
}

FileLock::~FileLock()
{
    if (handle_ >= 0)
        ::close(int(handle_));  // releases the lock
}

Failure appendDurably(const std::filesystem::path &path, const std::string &bytes)
{
    struct stat before {};
    // Asked before the open, because O_CREAT would hide whether the folder entry is new.
    const bool existed = ::stat(path.c_str(), &before) == 0;
    const Descriptor fd(openRetrying(path.c_str(), O_RDWR | O_CREAT | O_APPEND, 0644));
    if (fd.get() < 0)
        return reason(errno);
    struct stat status {};
    if (::fstat(fd.get(), &status) < 0)
        return reason(errno);
    std::string line;
    // If the file ends in "ab" without a line break, appending "cd" writes "\ncd"; an empty file
    // gets no break.
    if (status.st_size > 0) {
        char last = '\n';
        if (::pread(fd.get(), &last, 1, status.st_size - 1) != 1)
            return reason(errno);
        if (last != '\n')
            line.push_back('\n');
    }
    line += bytes;
    if (Failure failure = writeAll(fd.get(), line.data(), line.size()))
        return failure;
    if (::fdatasync(fd.get()) < 0)
        return reason(errno);
    if (!existed)
        syncFolder(path.parent_path());
    return {};
}

Failure readWhole(const std::filesystem::path &path, std::string &contents, bool &missing)
{
    contents.clear();
    missing = false;
    const Descriptor fd(openRetrying(path.c_str(), O_RDONLY));
    if (fd.get() < 0) {
        if (errno == ENOENT) {
            missing = true;
            return {};
        }
        return reason(errno);
    }
    struct stat status {};
    // The size only saves reallocations; the loop reads until end of file whatever it says.
    if (::fstat(fd.get(), &status) == 0 && status.st_size > 0)
        contents.reserve(std::size_t(status.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return reason(errno);
        }
        if (got == 0)
            return {};
        contents.append(buffer, std::size_t(got));
    }
}

Failure moveNoReplace(const std::filesystem::path &from, const std::filesystem::path &to, bool &taken)
{
    // Every copy of the program moves files only under the store's lock, so the check
    // and the rename are not raced by another copy.
    struct stat status {};
    // lstat does not follow links, so even a dangling symlink counts as taken; rename would
    // replace it.
    taken = ::lstat(to.c_str(), &status) == 0;
    if (taken)
        return {};
    if (::rename(from.c_str(), to.c_str()) < 0)
        return reason(errno);
    syncFolder(to.parent_path());
    return {};
}

std::optional<std::filesystem::path> dataFolder(std::string &why)
{
    // An XDG path must be absolute; a relative one is ignored.
    if (const char *data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/')
        return std::filesystem::path(data) / "tarvik";
    if (const char *home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        return std::filesystem::path(home) / ".local" / "share" / "tarvik";
    why = "neither XDG_DATA_HOME nor HOME names a folder";
    return std::nullopt;
}

}  // namespace tarvik::stats::platform
