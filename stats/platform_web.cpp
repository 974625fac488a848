// The statistics file in a browser: the page's local storage, one entry per append,
// each under a key of its own that sorts in the order the appends were made. No entry
// is ever rewritten, so two tabs appending at once cannot lose a game, and no lock is
// needed; a reload finds every entry again.

#include "stats/platform.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
// Each gives back an error message the caller frees, or null.
EM_JS(char *, storageAppend, (const char *file, const char *bytes), {
    try {
        const prefix = 'tarvik:' + UTF8ToString(file) + ':';
        // Milliseconds, padded so that keys sort by time, then a count and a random
        // part against two tabs in one millisecond.
        globalThis.tarvikAppends = (globalThis.tarvikAppends || 0) + 1;
        const key = prefix + String(Date.now()).padStart(15, '0') + ':' + String(globalThis.tarvikAppends).padStart(9, '0')
            + ':' + Math.random().toString(36).slice(2, 10);
        localStorage.setItem(key, UTF8ToString(bytes));
        return 0;
    } catch (error) {
        return allocateUTF8(String(error && error.message || error));
    }
});
EM_JS(char *, storageRead, (const char *file, int *found), {
    try {
        const prefix = 'tarvik:' + UTF8ToString(file) + ':';
        const keys = [];
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            if (key.startsWith(prefix))
                keys.push(key);
        }
        keys.sort();
        let text = "";
        for (const key of keys) {
            const piece = localStorage.getItem(key) || "";
            text += text !== "" && !text.endsWith("\n") ? "\n" + piece : piece;
        }
        HEAP32[found >> 2] = keys.length > 0 ? 1 : 0;
        return allocateUTF8('+' + text);
    } catch (error) {
        return allocateUTF8('-' + String(error && error.message || error));
    }
});
EM_JS(char *, storageMove, (const char *from, const char *to, int *taken), {
    try {
        const source = 'tarvik:' + UTF8ToString(from) + ':';
        const target = 'tarvik:' + UTF8ToString(to) + ':';
        const keys = [];
        let busy = false;
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            if (key.startsWith(source))
                keys.push(key);
            if (key.startsWith(target))
                busy = true;
        }
        HEAP32[taken >> 2] = busy ? 1 : 0;
        if (busy)
            return 0;
        // Copied first, then removed: a failure half way loses nothing.
        for (const key of keys)
            localStorage.setItem(target + key.slice(source.length), localStorage.getItem(key));
        for (const key of keys)
            localStorage.removeItem(key);
        return 0;
    } catch (error) {
        return allocateUTF8(String(error && error.message || error));
    }
});
// clang-format on

namespace tarvik::stats::platform {

namespace {

Failure taken(char *message)
{
    if (!message)
        return {};
    std::string text = message;
    std::free(message);
    return text;
}

}  // namespace

// Every append is an entry of its own and no entry is rewritten: nothing to guard.
FileLock::FileLock(const std::filesystem::path &, bool exclusive) : handle_(exclusive ? 1 : 0) {}

FileLock::~FileLock()
{
    static_cast<void>(handle_);
}

Failure appendDurably(const std::filesystem::path &path, const std::string &bytes)
{
    return taken(storageAppend(path.string().c_str(), bytes.c_str()));
}

Failure readWhole(const std::filesystem::path &path, std::string &contents, bool &missing)
{
    int found = 0;
    char *answer = storageRead(path.string().c_str(), &found);
    std::string text = answer ? answer : "-no answer";
    std::free(answer);
    if (text.empty() || text.front() != '+')
        return text.substr(1);
    contents = text.substr(1);
    missing = found == 0;
    return {};
}

Failure moveNoReplace(const std::filesystem::path &from, const std::filesystem::path &to, bool &isTaken)
{
    int busy = 0;
    Failure failure = taken(storageMove(from.string().c_str(), to.string().c_str(), &busy));
    isTaken = busy != 0;
    return failure;
}

std::optional<std::filesystem::path> dataFolder(std::string &)
{
    // A folder of the program's in-memory file system, which always exists; the
    // entries themselves live in local storage, named after the path.
    return std::filesystem::path("/home/web_user/tarvik");
}

}  // namespace tarvik::stats::platform
