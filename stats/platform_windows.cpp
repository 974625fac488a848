/*
 * Carries out the statistics store's file work through Win32 calls. Failures are turned into text
 * by reason and handed back; an empty Failure means success. The lock sits on its own file, and
 * appendDurably, readWhole and moveNoReplace take no lock themselves, so the caller keeps a
 * FileLock alive across them.
 */
#include "stats/platform.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace tarvik::stats::platform {

namespace {

// Converts in two passes: the first call only measures, the second fills. The length is explicit,
// so no terminator is counted; a measure of zero, also the sign of a failure, gives an empty
// string.
std::string utf8(const wchar_t *text, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

// Takes the code as a value, so a caller must fetch GetLastError before another call can change
// it. Where the system has no text for 1234, the result is "error 1234".
std::string reason(DWORD error)
{
    wchar_t *text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::string out = length > 0 ? utf8(text, int(length)) : "error " + std::to_string(error);
    LocalFree(text);
    // System messages usually end in a full stop and a line break: "Access is denied.\r\n" becomes
    // "Access is denied".
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ' || out.back() == '.'))
        out.pop_back();
    return out;
}

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// Other handles may read, write or rename the file while it is open here; the order between
// program copies comes from FileLock, not from sharing modes.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

FileLock::FileLock(const std::filesystem::path &path, bool exclusive)
{
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    // A reader that may not write or create the lock file tries read-only, which is enough for a
    // shared lock. If that fails too, it ends up with no lock and no failure set.
    if (handle == INVALID_HANDLE_VALUE && !exclusive)
        handle =
            CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        if (exclusive)
            failure_ = reason(GetLastError());
        return;
    }
    // Offset zero with the largest length covers a file of any size, even an empty one. Without
    // the fail-immediately flag the call waits for other holders.
    OVERLAPPED whole{};
    if (!LockFileEx(handle, exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0, 0, MAXDWORD, MAXDWORD, &whole)) {
        failure_ = reason(GetLastError());
        CloseHandle(handle);
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(handle);
}

FileLock::~FileLock()
{
    if (handle_ != -1) {
        const HANDLE handle = reinterpret_cast<HANDLE>(handle_);
        OVERLAPPED whole{};
        // The range must match the one that was locked.
        UnlockFileEx(handle, 0, MAXDWORD, MAXDWORD, &whole);
        CloseHandle(handle);
    }
}

Failure appendDurably(const std::filesystem::path &path, const std::string &bytes)
{
    const Handle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return reason(GetLastError());
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size))
        return reason(GetLastError());
    std::string line;
    if (size.QuadPart > 0) {
        LARGE_INTEGER at{};
        // A file of 14 bytes has its last byte at offset 13. If that byte is not a line break, the
        // new bytes get one in front, so they start on a line of their own.
        at.QuadPart = size.QuadPart - 1;
        char last = '\n';
        DWORD got = 0;
        if (!SetFilePointerEx(file.get(), at, nullptr, FILE_BEGIN) || !ReadFile(file.get(), &last, 1, &got, nullptr)
            || got != 1)
            return reason(GetLastError());
        if (last != '\n')
            line.push_back('\n');
    }
    line += bytes;
    // Every writer holds the store's lock, so the end found here stays the end.
    LARGE_INTEGER zero{};
    if (!SetFilePointerEx(file.get(), zero, nullptr, FILE_END))
        return reason(GetLastError());
    const char *data = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        DWORD written = 0;
        // WriteFile takes a 32-bit length, so 2.5 GiB goes out as 1, 1 and 0.5 GiB. The loop also
        // carries on after a short write.
        const DWORD chunk = left > (1u << 30) ? (1u << 30) : DWORD(left);
        if (!WriteFile(file.get(), data, chunk, &written, nullptr))
            return reason(GetLastError());
        data += written;
        left -= written;
    }
    if (!FlushFileBuffers(file.get()))
        return reason(GetLastError());
    return {};
}

Failure readWhole(const std::filesystem::path &path, std::string &contents, bool &missing)
{
    contents.clear();
    missing = false;
    const Handle file(
        CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            missing = true;
            return {};
        }
        return reason(error);
    }
    LARGE_INTEGER size{};
    // The size only saves reallocations; the loop below reads until a read returns nothing,
    // whatever the size said.
    if (GetFileSizeEx(file.get(), &size) && size.QuadPart > 0)
        contents.reserve(std::size_t(size.QuadPart));
    char buffer[1 << 16];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr))
            return reason(GetLastError());
        if (got == 0)
            return {};
        contents.append(buffer, got);
    }
}

Failure moveNoReplace(const std::filesystem::path &from, const std::filesystem::path &to, bool &taken)
{
    taken = false;
    // Without the replace flag an existing target makes the move fail, which is reported through
    // taken and not as a failure.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH))
        return {};
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
        taken = true;
        return {};
    }
    return reason(error);
}

std::optional<std::filesystem::path> dataFolder(std::string &why)
{
    wchar_t *folder = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder);
    if (FAILED(result)) {
        CoTaskMemFree(folder);
        why = reason(DWORD(result));
        return std::nullopt;
    }
    // The path copies the text, so the system's buffer can be freed before returning.
    std::filesystem::path path(folder);
    CoTaskMemFree(folder);
    return path / L"Tarvik";
}

}  // namespace tarvik::stats::platform
