// Reads the Windows program's windows from another process, as a screen reader or a
// test does: each control's text (WM_GETTEXT), its accessible name and state (MSAA),
// which one has the focus, and where the main window's client area is on the screen.
// A console program run under Wine beside the game; it answers one command a line on
// standard input and ends each answer with a line ".":
//   main      the main window: "client X Y W H", then one line per control:
//             controlN (N its ControlId) <tab> enabled <tab> focused <tab> checked <tab> TEXT <tab> ACCESSIBLE NAME
//             and "news <tab> TEXT" (the live region's last news)
//   windows   every visible top-level window of the game: CLASS <tab> TITLE <tab> HANDLE
//   window T  the controls of the visible window titled T, as for "main" (idN: its window id)
//   ink T     the labels of the small window titled T: "NAME <tab> L T R B <tab> LEFT RIGHT",
//             the label's place in the window and where the ink of its text lies from
//             the pen when this process draws it in the layout's font (the game's own
//             fonts, from its program file): what a label sized to its text must hold
//   focused   the accessible name of each object the game announced the focus on
//             (EVENT_OBJECT_FOCUS) since the last "focused", one a line, oldest first
//             (each name read when asked)
#include "board/layout.h"
#include "board/texts.h"
#include "gameflow/frontend.h"
#include "win32/resource.h"

#include <oleacc.h>
#include <windows.h>

#include <cstdint>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr IID kIAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
constexpr int kControlIdBase = 1000;
constexpr int kNewsId = 999;

std::string narrow(const std::wstring &wide)
{
    if (wide.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// One line: line breaks as "|".
std::string flat(std::string text)
{
    std::string out;
    for (char c : text)
        if (c == '\n')
            out += '|';
        else if (c != '\r' && c != '\t')
            out += c;
    return out;
}

std::string windowText(HWND window)
{
    // WM_GETTEXT crosses processes; GetWindowText would not ask the control.
    wchar_t text[4096] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, nullptr);
    return flat(narrow(text));
}

struct Access {
    std::string name;
    bool checked = false;
};

Access accessOf(HWND window)
{
    Access access;
    IAccessible *object = nullptr;
    if (FAILED(
            AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), kIAccessible, reinterpret_cast<void **>(&object)))
        || !object)
        return access;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (SUCCEEDED(object->get_accName(self, &name)) && name) {
        access.name = flat(narrow(name));
        SysFreeString(name);
    }
    VARIANT state;
    VariantInit(&state);
    if (SUCCEEDED(object->get_accState(self, &state)) && state.vt == VT_I4)
        access.checked = (state.lVal & STATE_SYSTEM_CHECKED) != 0;
    object->Release();
    return access;
}

HWND focusOf(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

void printControls(HWND top, bool main)
{
    RECT client;
    GetClientRect(top, &client);
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    std::printf("client %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    const HWND focus = focusOf(top);
    std::vector<HWND> children;
    EnumChildWindows(
        top,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND> *>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        const int id = GetDlgCtrlID(child);
        if (main && id == kNewsId) {
            std::printf("news\t%s\n", windowText(child).c_str());
            continue;
        }
        // A control of the main window by its ControlId, any other by its window id.
        const bool control = main && id >= kControlIdBase && id < kControlIdBase + tarvik::board::kControlCount;
        const std::string name = control ? "control" + std::to_string(id - kControlIdBase) : "id" + std::to_string(id);
        const Access access = accessOf(child);
        std::printf("%s\t%d\t%d\t%d\t%s\t%s\n", name.c_str(), IsWindowEnabled(child) ? 1 : 0, child == focus ? 1 : 0,
                    access.checked ? 1 : 0, windowText(child).c_str(), access.name.c_str());
    }
}

std::vector<HWND> gameWindows()
{
    std::vector<HWND> found;
    const HWND main = FindWindowW(L"TarvikMainWindow", nullptr);
    if (!main)
        return found;
    DWORD process = 0;
    GetWindowThreadProcessId(main, &process);
    struct Search {
        DWORD process;
        std::vector<HWND> *found;
    } search{process, &found};
    EnumWindows(
        [](HWND window, LPARAM param) {
            auto *s = reinterpret_cast<Search *>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s->process && IsWindowVisible(window))
                s->found->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return found;
}

// The game's fonts, registered for this process from its program file, once.
void loadGameFonts(HWND gameWindow)
{
    static bool loaded = false;
    if (loaded)
        return;
    DWORD process = 0;
    GetWindowThreadProcessId(gameWindow, &process);
    const HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    const bool named = handle && QueryFullProcessImageNameW(handle, 0, path, &size);
    if (handle)
        CloseHandle(handle);
    const HMODULE program = named ? LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE) : nullptr;
    if (!program)
        return;
    for (int id : {IDR_FONT_SANS, IDR_FONT_SANS_BOLD, IDR_FONT_SANS_ITALIC, IDR_FONT_SERIF_BOLD}) {
        const HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
        const HGLOBAL data = found ? LoadResource(program, found) : nullptr;
        DWORD installed = 0;
        if (data)
            AddFontMemResourceEx(LockResource(data), SizeofResource(program, found), nullptr, &installed);
    }
    loaded = true;
}

// Where the ink of `text` lies from the pen, drawn as the game draws a label (DrawText,
// top left, one line) in `font` at 96 dpi: first and one past the last column.
std::pair<int, int> inkOf(const std::wstring &text, const tarvik::board::Font &font)
{
    LOGFONTW lf{};
    lf.lfHeight = -font.pixelSize;
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lf.lfQuality = ANTIALIASED_QUALITY;
    wcscpy_s(lf.lfFaceName, font.face == tarvik::board::Face::Serif ? L"Liberation Serif" : L"Liberation Sans");
    const HFONT handle = CreateFontIndirectW(&lf);
    constexpr int width = 1200, height = 100, pen = 100;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const HGDIOBJ oldFont = SelectObject(dc, handle);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT at{pen, 20, width, height};
    DrawTextW(dc, text.c_str(), int(text.size()), &at, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    int first = width, last = -1;
    const auto *pixels = static_cast<const DWORD *>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((pixels[y * width + x] & 0xFFFFFF) != 0xFFFFFF) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    DeleteObject(bitmap);
    DeleteObject(handle);
    return last < 0 ? std::pair{0, 0} : std::pair{first - pen, last + 1 - pen};
}

const tarvik::board::DialogLayout *layoutTitled(const std::string &title)
{
    using tarvik::gameflow::Outcome;
    for (const tarvik::board::DialogLayout *layout :
         {&tarvik::board::aboutBox(), &tarvik::board::outcomeDialog(Outcome::Lost),
          &tarvik::board::outcomeDialog(Outcome::Won), &tarvik::board::outcomeDialog(Outcome::Draw)})
        if (title.rfind(std::string(tarvik::board::text(layout->caption)), 0) == 0)  // the lost one adds the number
            return layout;
    return nullptr;
}

void printInk(HWND top, const tarvik::board::DialogLayout &layout)
{
    loadGameFonts(top);
    for (std::size_t i = 0; i < layout.controls.size(); ++i) {
        const tarvik::board::DialogControl &c = layout.controls[i];
        const HWND control = GetDlgItem(top, 100 + int(i));  // the game numbers them from 100
        if (c.kind != tarvik::board::DialogKind::Label || !control)
            continue;
        RECT r;
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, top, reinterpret_cast<POINT *>(&r), 2);
        wchar_t text[1024] = {};
        SendMessageTimeoutW(control, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, nullptr);
        const auto [left, right] = inkOf(text, c.font);
        std::printf("%s\t%ld %ld %ld %ld\t%d %d\n", std::string(c.name).c_str(), r.left, r.top, r.right, r.bottom, left,
                    right);
    }
}

}  // namespace

// The focus events of other processes, as a reader hears them: a thread of its own
// with a message loop, since an out-of-context hook is called from one. It only
// notes where each event points; the names are read on the command thread when
// asked, so that only one thread calls into the game's accessible objects and the
// hook never waits for the game (a lock shared by the two threads let the game wait
// on a hook thread that waited on the lock).
struct FocusEvent {
    HWND window;
    LONG object, child;
};
std::mutex focusMutex;
std::vector<FocusEvent> focusEvents;

void CALLBACK onFocus(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    const std::lock_guard lock(focusMutex);
    focusEvents.push_back({window, object, child});
}

std::string focusName(const FocusEvent &event)
{
    IAccessible *access = nullptr;
    VARIANT item;
    VariantInit(&item);
    std::string name;
    if (SUCCEEDED(AccessibleObjectFromEvent(event.window, DWORD(event.object), DWORD(event.child), &access, &item))
        && access) {
        BSTR text = nullptr;
        if (SUCCEEDED(access->get_accName(item, &text)) && text) {
            name = flat(narrow(text));
            SysFreeString(text);
        }
        access->Release();
    }
    return name;
}

DWORD WINAPI watchFocus(void *)
{
    SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, onFocus, 0, 0,
                    WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}

int main()
{
    _setmode(_fileno(stdout), _O_BINARY);  // lines end in LF, as the reader expects
    CoInitialize(nullptr);
    CreateThread(nullptr, 0, watchFocus, nullptr, 0, nullptr);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "main") {
            if (const HWND main = FindWindowW(L"TarvikMainWindow", nullptr))
                printControls(main, true);
        } else if (line == "windows") {
            for (HWND window : gameWindows()) {
                wchar_t className[128] = {};
                GetClassNameW(window, className, 128);
                // Last, the title of the window that owns it.
                const HWND owner = GetWindow(window, GW_OWNER);
                std::printf("%s\t%s\t%llx\t%s\n", narrow(className).c_str(), windowText(window).c_str(),
                            static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)),
                            owner ? windowText(owner).c_str() : "");
            }
        } else if (line.rfind("ink ", 0) == 0) {
            const std::string title = line.substr(4);
            if (const tarvik::board::DialogLayout *layout = layoutTitled(title))
                for (HWND window : gameWindows())
                    if (windowText(window) == title) {
                        printInk(window, *layout);
                        break;
                    }
        } else if (line == "focused") {
            std::vector<FocusEvent> events;
            {
                const std::lock_guard lock(focusMutex);
                events.swap(focusEvents);
            }
            for (const FocusEvent &event : events)
                std::printf("%s\n", focusName(event).c_str());
        } else if (line.rfind("window ", 0) == 0) {
            const std::string title = line.substr(7);
            for (HWND window : gameWindows())
                if (windowText(window) == title) {
                    printControls(window, false);
                    break;
                }
        }
        std::printf(".\n");
        std::fflush(stdout);
    }
    CoUninitialize();
    return 0;
}
