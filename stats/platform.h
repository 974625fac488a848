#pragma once
// What the store needs of the system, one implementation per platform: a lock on a
// file, appending bytes durably, reading a file whole, and moving a file without
// replacing another. A failure is the system's reason in words.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tarvik::stats::platform {

using Failure = std::optional<std::string>;  // empty: it worked

// Held until destroyed. A shared lock on a file that cannot be made (a read-only
// folder) is no lock at all: reading goes on without it.
class FileLock {
public:
    FileLock(const std::filesystem::path &path, bool exclusive);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    const Failure &failure() const { return failure_; }

private:
    Failure failure_;
    std::intptr_t handle_ = -1;
};

// Appends `bytes` after a line break when the file does not end with one; the data
// is on the disk when this returns.
Failure appendDurably(const std::filesystem::path &path, const std::string &bytes);

// The whole file; `missing` when there is none.
Failure readWhole(const std::filesystem::path &path, std::string &contents, bool &missing);

// Renames, never over an existing file: `taken` when `to` exists.
Failure moveNoReplace(const std::filesystem::path &from, const std::filesystem::path &to, bool &taken);

// The folder a program keeps its data in (Tarvik's own folder in it), or why there is none.
std::optional<std::filesystem::path> dataFolder(std::string &why);

}  // namespace tarvik::stats::platform
