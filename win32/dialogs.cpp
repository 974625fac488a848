#include "win32/dialogs.h"

#include "win32/accessible.h"
#include "win32/looks.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <deque>
#include <vector>

namespace tarvik::win32 {

namespace {

constexpr wchar_t kLayoutClass[] = L"TarvikSmallWindow";
constexpr wchar_t kHelpClass[] = L"TarvikHelpWindow";
constexpr wchar_t kCanvasClass[] = L"TarvikHelpCanvas";
constexpr int kFirstControl = 100;

struct SmallWindow {
    const board::DialogLayout *layout = nullptr;  // none for the help window
    std::function<void(board::Action)> act;
    std::vector<HWND> controls;
    HWND tooltip = nullptr;
    std::deque<std::wstring> tips;  // the tooltip keeps a pointer to each text
    HWND defaultKey = nullptr;
    HWND cancelKey = nullptr;
    UINT dpi = 96;
    // The help window: its canvas of full size, moved by the scroll bars.
    HWND canvas = nullptr;
    SIZE content{};
    POINT scroll{};
};

SmallWindow *windowData(HWND window)
{
    return reinterpret_cast<SmallWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void setIcons(HWND window, UINT dpi)
{
    // The fixed top of the secondary windows: the first frame.
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(topIcon(0, metricAt(SM_CXSMICON, dpi))));
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(topIcon(0, metricAt(SM_CXICON, dpi))));
}

// The work area of the monitor that shows most of `window` (the owner's for a new
// window: a small window opens where the player is looking).
RECT workArea(HWND window)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

// A new small window, hidden, on its owner's monitor (so that it is made at that
// monitor's DPI), at 0 x 0 until it is sized and placed; null when Windows cannot make it.
HWND createOnOwnersMonitor(DWORD exStyle, const wchar_t *className, const std::wstring &caption, DWORD style,
                           HWND owner)
{
    const RECT area = workArea(owner);
    return CreateWindowExW(exStyle, className, caption.c_str(), style, area.left, area.top, 0, 0, owner, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// In the middle of the work area of `over`'s monitor.
void centre(HWND window, HWND over)
{
    RECT outer;
    GetWindowRect(window, &outer);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(over ? over : window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT &area = monitor.rcWork;
    const int w = outer.right - outer.left, h = outer.bottom - outer.top;
    SetWindowPos(window, nullptr, std::max(area.left, (area.left + area.right - w) / 2),
                 std::max(area.top, (area.top + area.bottom - h) / 2), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Over the middle of `owner`, and inside the work area of the owner's monitor: a
// dialog of the game opens where the player is looking.
void centreOver(HWND window, HWND owner)
{
    RECT outer, over;
    GetWindowRect(window, &outer);
    GetWindowRect(owner, &over);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT &area = monitor.rcWork;
    const int w = outer.right - outer.left, h = outer.bottom - outer.top;
    const int x = std::clamp(int((over.left + over.right - w) / 2), int(area.left),
                             std::max(int(area.left), int(area.right) - w));
    const int y =
        std::clamp(int((over.top + over.bottom - h) / 2), int(area.top), std::max(int(area.top), int(area.bottom) - h));
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::wstring windowText(HWND window)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

bool isKeyKind(board::DialogKind kind)
{
    return kind == board::DialogKind::Yes || kind == board::DialogKind::No || kind == board::DialogKind::Ok;
}

// ---- Outcome dialogs and the About box ---------------------------------------

bool sizedToText(const board::DialogControl &c)
{
    return c.place.width == 0 || c.place.height == 0;
}

void drawLayoutControl(SmallWindow &data, const DRAWITEMSTRUCT &item)
{
    const auto index = std::size_t(int(item.CtlID) - kFirstControl);
    if (index >= data.layout->controls.size())
        return;
    const board::DialogControl &c = data.layout->controls[index];
    const HFONT font = fontFor(c.font, data.dpi);
    const std::wstring text = windowText(item.hwndItem);
    if (isKeyKind(c.kind)) {
        drawKey(item, text, c.colour, font, data.dpi);
        return;
    }
    BufferedPaint paint(item.hDC, item.rcItem);
    if (c.kind == board::DialogKind::Picture) {
        drawPicture(paint.dc(), item.rcItem, picture(c.picture), data.dpi);
        return;
    }
    fill(paint.dc(), item.rcItem, rgb(data.layout->background));
    RECT r = item.rcItem;
    if (sizedToText(c))
        r.left += textBox(paint.dc(), text, font).left;  // the ink that reaches left of the pen
    drawText(paint.dc(), text, r, font, rgb(c.colour), DT_LEFT | DT_TOP | (c.wrap ? DT_WORDBREAK : DT_SINGLELINE));
}

// `data` may be gone once this returns: YES and NO can close the window.
void pressKey(SmallWindow &data, HWND window, HWND key)
{
    const auto index = std::size_t(GetDlgCtrlID(key) - kFirstControl);
    if (index >= data.layout->controls.size())
        return;
    const board::DialogKind kind = data.layout->controls[index].kind;
    if (kind == board::DialogKind::Ok) {
        DestroyWindow(window);
        return;
    }
    if (kind != board::DialogKind::Yes && kind != board::DialogKind::No)
        return;
    // A copy: the action may destroy this window, and its data with the function.
    const std::function<void(board::Action)> act = data.act;
    if (act)
        act(kind == board::DialogKind::Yes ? board::Action::Yes : board::Action::No);
}

// Sizes the window for its DPI and places its controls: at `suggested` when Windows
// gives a place (a move to a monitor of another DPI), else where it is.
void layOutLayoutWindow(HWND window, SmallWindow &data, const RECT *suggested)
{
    const board::DialogLayout &layout = *data.layout;
    const auto style = DWORD(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = DWORD(GetWindowLongPtrW(window, GWL_EXSTYLE));
    RECT frame{0, 0, twipsAt(layout.clientWidth, data.dpi), twipsAt(layout.clientHeight, data.dpi)};
    adjustForDpi(frame, style, false, exStyle, data.dpi);
    if (suggested)
        SetWindowPos(window, nullptr, suggested->left, suggested->top, frame.right - frame.left,
                     frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame Windows draws may not be the one it computed for this DPI: the client
    // area keeps its size all the same.
    RECT client, outer;
    GetClientRect(window, &client);
    GetWindowRect(window, &outer);
    const int wider = twipsAt(layout.clientWidth, data.dpi) - client.right;
    const int taller = twipsAt(layout.clientHeight, data.dpi) - client.bottom;
    if (wider != 0 || taller != 0)
        SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + wider, outer.bottom - outer.top + taller,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const HDC dc = GetDC(window);
    for (std::size_t i = 0; i < data.controls.size() && i < layout.controls.size(); ++i) {
        const board::DialogControl &c = layout.controls[i];
        const HFONT font = fontFor(c.font, data.dpi);
        RECT r = twipsRect(c.place, data.dpi);
        if (sizedToText(c) && dc) {
            const SIZE size = textBox(dc, widen(board::text(c.content)), font).size;
            r.right = r.left + size.cx;
            r.bottom = r.top + size.cy;
        }
        SetWindowPos(data.controls[i], nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(data.controls[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    if (dc)
        ReleaseDC(window, dc);
    setIcons(window, data.dpi);
    InvalidateRect(window, nullptr, TRUE);
}

LRESULT CALLBACK layoutWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    SmallWindow *data = windowData(window);
    switch (message) {
    case WM_ERASEBKGND:
        // Its own ground, painted: no brush to share with another window or to lose.
        if (data) {
            RECT client;
            GetClientRect(window, &client);
            fill(reinterpret_cast<HDC>(wParam), client, rgb(data->layout->background));
            return 1;
        }
        break;
    case WM_DPICHANGED:
        if (data) {
            data->dpi = HIWORD(wParam);
            layOutLayoutWindow(window, *data, reinterpret_cast<const RECT *>(lParam));
        }
        return 0;
    case WM_DRAWITEM:
        if (data)
            drawLayoutControl(*data, *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
    case WM_COMMAND:
        if (data && (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == BN_DOUBLECLICKED) && lParam)
            pressKey(*data, window, reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && data && data->defaultKey) {
            SetFocus(data->defaultKey);
            return 0;
        }
        break;
    case WM_NCDESTROY:
        delete data;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// ---- The help window ---------------------------------------------------------

struct Run {
    std::wstring word;  // one word; a space follows unless `joined`
    bool bold = false, italic = false;
    bool joined = false;
};
using Paragraph = std::vector<Run>;

// The help's small markup: <p>, <b>, <i> and the entities &gt;, &lt;, &amp;.
std::vector<Paragraph> parseMarkup(std::string_view markup)
{
    std::vector<Paragraph> paragraphs;
    bool bold = false, italic = false, space = true;
    std::string word;
    auto flush = [&](bool joined) {
        if (word.empty())
            return;
        if (paragraphs.empty())
            paragraphs.emplace_back();
        paragraphs.back().push_back({widen(word), bold, italic, joined});
        word.clear();
    };
    for (std::size_t i = 0; i < markup.size();) {
        if (markup[i] == '<') {
            const std::size_t end = markup.find('>', i);
            const std::string_view tag = markup.substr(i + 1, end - i - 1);
            flush(!space);
            if (tag == "p") {
                paragraphs.emplace_back();
                space = true;
            }
            bold = tag == "b" ? true : tag == "/b" ? false : bold;
            italic = tag == "i" ? true : tag == "/i" ? false : italic;
            i = end + 1;
            continue;
        }
        if (markup[i] == '&') {
            const std::size_t end = markup.find(';', i);
            const std::string_view entity = markup.substr(i + 1, end - i - 1);
            word += entity == "gt" ? '>' : entity == "lt" ? '<' : '&';
            i = end + 1;
            space = false;
            continue;
        }
        if (markup[i] == ' ') {
            if (word.empty() && !paragraphs.empty() && !paragraphs.back().empty())
                paragraphs.back().back().joined = false;  // a tag ended it, a space follows
            flush(false);
            space = true;
        } else {
            word += markup[i];
            space = false;
        }
        ++i;
    }
    flush(false);
    return paragraphs;
}

std::wstring plainText(const std::vector<Paragraph> &paragraphs)
{
    std::wstring out;
    for (const Paragraph &p : paragraphs) {
        bool glued = false;
        for (const Run &run : p) {
            if (!out.empty() && !glued)
                out += L' ';
            out += run.word;
            glued = run.joined;
        }
    }
    return out;
}

// A help section: its heading, then its paragraphs, word-wrapped to the width.
void drawSection(HDC dc, const RECT &r, const board::HelpLayout &help, const board::HelpSection &section, UINT dpi)
{
    // As rich text sets a small heading: bold at 1.2 times the body's size, and its 4 px
    // below swallowed by the paragraph's own 12 px above.
    board::Font headingFont = help.bodyFont;
    headingFont.bold = true;
    headingFont.pixelSize = (help.bodyFont.pixelSize * 12 + 5) / 10;
    HFONT heading = fontFor(headingFont, dpi);
    const SIZE headingSize = textSize(dc, widen(board::text(section.heading)), heading);
    drawText(dc, widen(board::text(section.heading)), r, heading, rgb(help.heading), DT_LEFT | DT_TOP | DT_SINGLELINE);
    const int paragraphGap = scaled(12, dpi);
    int y = r.top + headingSize.cy + paragraphGap;
    board::Font bold = help.bodyFont;
    bold.bold = true;
    for (const Paragraph &paragraph : parseMarkup(board::text(section.body))) {
        int x = r.left;
        int lineHeight = 0;
        for (std::size_t i = 0; i < paragraph.size(); ++i) {
            const Run &run = paragraph[i];
            const HFONT font = run.bold     ? fontFor(bold, dpi)
                               : run.italic ? italicFont(help.bodyFont, dpi)
                                            : fontFor(help.bodyFont, dpi);
            const SIZE size = textSize(dc, run.word, font);
            const SIZE space = textSize(dc, L" ", font);
            lineHeight = std::max(lineHeight, int(size.cy));
            if (x > r.left && x + size.cx > r.right && !(i > 0 && paragraph[i - 1].joined)) {
                x = r.left;
                y += lineHeight;
            }
            drawText(dc, run.word, {x, y, x + size.cx + 1, y + size.cy}, font, rgb(help.text),
                     DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
            x += size.cx + (run.joined ? 0 : space.cx);
        }
        y += lineHeight + paragraphGap;
    }
}

enum HelpPart { Frame = 0, Title = 1, FirstSection = 2 };

RECT helpPlace(const board::HelpLayout &help, int part, UINT dpi)
{
    if (part == Frame)
        return twipsRect(help.frame, dpi);
    // Inside the frame's 2 px border, in pixels of the picture.
    const int border = 2;
    int x, y, w, h;
    if (part == Title) {
        x = help.titleX, y = help.titleY, w = help.titleWidth, h = help.titleHeight;
    } else {
        const board::HelpSection &s = help.sections[std::size_t(part - FirstSection)];
        x = s.x, y = s.y, w = s.width, h = s.height;
    }
    const RECT frame = twipsRect(help.frame, dpi);
    return {frame.left + scaled(border + x, dpi), frame.top + scaled(border + y, dpi),
            frame.left + scaled(border + x + w, dpi), frame.top + scaled(border + y + h, dpi)};
}

void drawHelpPart(const DRAWITEMSTRUCT &item, UINT dpi)
{
    const board::HelpLayout &help = board::helpWindow();
    const int part = int(item.CtlID) - kFirstControl;
    BufferedPaint paint(item.hDC, item.rcItem);
    const HDC dc = paint.dc();
    const RECT r = item.rcItem;
    fill(dc, r, rgb(help.pictureBackground));
    if (part == Frame) {
        fill(dc, r, rgb(help.frameBackground));
        RECT edge = r;
        DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
        const int border = scaled(2, dpi);
        fill(dc,
             {r.left + border, r.top + border, r.left + border + scaled(help.pictureWidth, dpi),
              r.top + border + scaled(help.pictureHeight, dpi)},
             rgb(help.pictureBackground));
    } else if (part == Title) {
        drawText(dc, widen(board::text(help.title)), r, fontFor(help.titleFont, dpi), rgb(help.heading),
                 DT_LEFT | DT_TOP | DT_SINGLELINE);
    } else {
        drawSection(dc, r, help, help.sections[std::size_t(part - FirstSection)], dpi);
    }
}

void updateScrollBars(HWND window, SmallWindow &data)
{
    RECT client;
    GetClientRect(window, &client);
    for (int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        info.nMax = bar == SB_HORZ ? data.content.cx - 1 : data.content.cy - 1;
        info.nPage = UINT(bar == SB_HORZ ? client.right : client.bottom);
        LONG &pos = bar == SB_HORZ ? data.scroll.x : data.scroll.y;
        pos = std::clamp(pos, 0L, std::max(0L, LONG(info.nMax + 1) - LONG(info.nPage)));
        info.nPos = int(pos);
        SetScrollInfo(window, bar, &info, TRUE);
    }
    SetWindowPos(data.canvas, nullptr, -data.scroll.x, -data.scroll.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void scrollBy(HWND window, SmallWindow &data, int bar, WPARAM request)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window, bar, &info);
    const int line = scaled(20, data.dpi);
    int pos = info.nPos;
    switch (LOWORD(request)) {
    case SB_LINEUP:
        pos -= line;
        break;
    case SB_LINEDOWN:
        pos += line;
        break;
    case SB_PAGEUP:
        pos -= int(info.nPage);
        break;
    case SB_PAGEDOWN:
        pos += int(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        pos = info.nTrackPos;
        break;
    case SB_TOP:
        pos = 0;
        break;
    case SB_BOTTOM:
        pos = info.nMax;
        break;
    default:
        return;
    }
    (bar == SB_HORZ ? data.scroll.x : data.scroll.y) = pos;
    updateScrollBars(window, data);
}

void fillClient(HWND window, HDC dc, board::Colour colour)
{
    RECT client;
    GetClientRect(window, &client);
    fill(dc, client, rgb(colour));
}

LRESULT CALLBACK canvasProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DRAWITEM:
        drawHelpPart(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam), dpiOf(window));
        return TRUE;
    case WM_ERASEBKGND:
        fillClient(window, reinterpret_cast<HDC>(wParam), board::colours::kWindow);
        return 1;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

constexpr DWORD kHelpStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

// Sizes the canvas and its parts for the window's DPI, and the window to the room on
// its monitor: on a screen too small for it the window takes the room there is, and
// scrolls. At `suggested` when Windows gives a place (a move to a monitor of another DPI).
void layOutHelpWindow(HWND window, SmallWindow &data, const RECT *suggested)
{
    const board::HelpLayout &help = board::helpWindow();
    data.content = {twipsAt(help.clientWidth, data.dpi), twipsAt(help.clientHeight, data.dpi)};
    SetWindowPos(data.canvas, nullptr, 0, 0, data.content.cx, data.content.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    for (std::size_t part = 0; part < data.controls.size(); ++part) {
        const RECT r = helpPlace(help, int(part), data.dpi);
        SetWindowPos(data.controls[part], nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(suggested ? MonitorFromRect(suggested, MONITOR_DEFAULTTONEAREST)
                              : MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
    DWORD style = kHelpStyle;
    RECT frame{0, 0, data.content.cx, data.content.cy};
    adjustForDpi(frame, style, false, 0, data.dpi);
    const int roomW = monitor.rcWork.right - monitor.rcWork.left, roomH = monitor.rcWork.bottom - monitor.rcWork.top;
    int w = frame.right - frame.left, h = frame.bottom - frame.top;
    const int bar = metricAt(SM_CXVSCROLL, data.dpi);
    if (w > roomW) {
        style |= WS_HSCROLL;
        h += bar;
    }
    if (h > roomH) {
        style |= WS_VSCROLL;
        w += bar;
    }
    if (w > roomW && !(style & WS_HSCROLL)) {
        style |= WS_HSCROLL;
        h += bar;
    }
    const auto visible = DWORD(GetWindowLongPtrW(window, GWL_STYLE)) & WS_VISIBLE;
    SetWindowLongPtrW(window, GWL_STYLE, LONG_PTR(style | visible));
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
    if (suggested)
        SetWindowPos(window, nullptr, suggested->left, suggested->top, std::min(w, roomW), std::min(h, roomH), flags);
    else
        SetWindowPos(window, nullptr, 0, 0, std::min(w, roomW), std::min(h, roomH), flags | SWP_NOMOVE);
    updateScrollBars(window, data);
    setIcons(window, data.dpi);
    InvalidateRect(window, nullptr, TRUE);
}

LRESULT CALLBACK helpWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    SmallWindow *data = windowData(window);
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (data)
            scrollBy(window, *data, message == WM_HSCROLL ? SB_HORZ : SB_VERT, wParam);
        return 0;
    case WM_MOUSEWHEEL:
        if (data)
            scrollBy(window, *data, SB_VERT, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? SB_LINEUP : SB_LINEDOWN);
        return 0;
    case WM_MOUSEHWHEEL:  // tilted to the right: positive
        if (data)
            scrollBy(window, *data, SB_HORZ, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? SB_LINEDOWN : SB_LINEUP);
        return TRUE;
    case WM_ERASEBKGND:
        fillClient(window, reinterpret_cast<HDC>(wParam), board::colours::kWindow);
        return 1;
    case WM_DPICHANGED:
        if (data) {
            data->dpi = HIWORD(wParam);
            layOutHelpWindow(window, *data, reinterpret_cast<const RECT *>(lParam));
        }
        return 0;
    case WM_NCDESTROY:
        delete data;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// False when Windows would not register them; the windows then do not open.
bool registerClasses()
{
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
        // No class brush: each window paints its own ground.
        bool all = true;
        const struct {
            WNDPROC proc;
            const wchar_t *name;
        } classes[] = {{layoutWindowProc, kLayoutClass}, {helpWindowProc, kHelpClass}, {canvasProc, kCanvasClass}};
        for (const auto &c : classes) {
            wc.lpfnWndProc = c.proc;
            wc.lpszClassName = c.name;
            all = (RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) && all;
        }
        return all;
    }();
    return registered;
}

}  // namespace

HWND openLayoutWindow(HWND owner, const board::DialogLayout &layout, const std::wstring &caption, bool centred,
                      std::function<void(board::Action)> act)
{
    if (!registerClasses())
        return nullptr;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const DWORD style = layout.fixedBorder ? WS_POPUP | WS_CAPTION | WS_SYSMENU : WS_OVERLAPPEDWINDOW;
    const DWORD exStyle = WS_EX_CONTROLPARENT | (layout.fixedBorder ? WS_EX_DLGMODALFRAME : 0);
    const HWND window = createOnOwnersMonitor(exStyle, kLayoutClass, caption, style, owner);
    if (!window)
        return nullptr;
    auto *data = new SmallWindow;
    data->layout = &layout;
    data->act = std::move(act);
    data->dpi = dpiOf(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(data));

    int index = 0;
    for (const board::DialogControl &c : layout.controls) {
        const bool key = isKeyKind(c.kind);
        const std::wstring text = widen(board::text(c.content));
        const DWORD controlStyle = WS_CHILD | WS_VISIBLE | (key ? BS_OWNERDRAW | WS_TABSTOP : SS_OWNERDRAW | SS_NOTIFY);
        const HWND control =
            CreateWindowExW(0, key ? L"BUTTON" : L"STATIC", text.c_str(), controlStyle, 0, 0, 0, 0, window,
                            reinterpret_cast<HMENU>(INT_PTR(kFirstControl + index++)), instance, nullptr);
        if (!control) {
            DestroyWindow(window);  // half a dialog is no dialog
            return nullptr;
        }
        AccessInfo info;
        info.name = widen(board::text(c.accessibleName != board::TextId::None ? c.accessibleName : c.content));
        info.role = c.kind == board::DialogKind::Picture ? ROLE_SYSTEM_GRAPHIC : 0;
        // A picture's tip tells what it shows; a key's tip is a hint for the mouse, not
        // what the key does.
        if (c.tooltip != board::TextId::None && c.kind == board::DialogKind::Picture)
            info.description = widen(board::text(c.tooltip));
        makeAccessible(control, info);
        data->controls.push_back(control);
        if (c.kind == board::DialogKind::Yes || c.kind == board::DialogKind::Ok)
            data->defaultKey = control;
        if (c.kind == board::DialogKind::Ok)
            data->cancelKey = control;
        if (c.tooltip != board::TextId::None) {
            if (!data->tooltip)
                data->tooltip =
                    CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance, nullptr);
            if (data->tooltip) {  // without one the dialog only lacks its tips
                data->tips.push_back(widen(board::text(c.tooltip)));
                TOOLINFOW tool{};
                tool.cbSize = sizeof tool;
                tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
                tool.hwnd = window;
                tool.uId = reinterpret_cast<UINT_PTR>(control);
                tool.lpszText = data->tips.back().data();
                SendMessageW(data->tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
            }
        }
    }
    layOutLayoutWindow(window, *data, nullptr);
    if (centred || !owner)
        centre(window, owner);
    else
        centreOver(window, owner);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    if (data->defaultKey)
        SetFocus(data->defaultKey);
    return window;
}

HWND openHelpWindow(HWND owner)
{
    if (!registerClasses())
        return nullptr;
    const board::HelpLayout &help = board::helpWindow();
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const HWND window = createOnOwnersMonitor(0, kHelpClass, widen(board::text(help.caption)), kHelpStyle, owner);
    if (!window)
        return nullptr;
    auto *data = new SmallWindow;
    data->dpi = dpiOf(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(data));

    data->canvas = CreateWindowExW(0, kCanvasClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, window,
                                   nullptr, instance, nullptr);
    if (!data->canvas) {
        DestroyWindow(window);
        return nullptr;
    }
    const int parts = FirstSection + int(help.sections.size());
    for (int part = 0; part < parts; ++part) {
        std::wstring name;
        if (part == Frame) {
            name = widen(board::text(help.frameAccessibleName));
        } else if (part == Title) {
            name = widen(board::text(help.title));
        } else {
            // Named by its whole text: the heading alone would tell nothing of the rules.
            const board::HelpSection &s = help.sections[std::size_t(part - FirstSection)];
            name = widen(board::text(s.heading)) + L". " + plainText(parseMarkup(board::text(s.body)));
        }
        const HWND control =
            CreateWindowExW(0, L"STATIC", name.c_str(), WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 0, 0, 0, 0, data->canvas,
                            reinterpret_cast<HMENU>(INT_PTR(kFirstControl + part)), instance, nullptr);
        if (!control) {
            DestroyWindow(window);
            return nullptr;
        }
        makeAccessible(control, {name, {}, {}, part == Frame ? long(ROLE_SYSTEM_GRAPHIC) : 0, false});
        data->controls.push_back(control);
    }
    layOutHelpWindow(window, *data, nullptr);
    centre(window, owner);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    return window;
}

bool smallWindowKey(HWND root, const MSG &message)
{
    if (message.message != WM_KEYDOWN)
        return false;
    wchar_t className[64] = {};
    GetClassNameW(root, className, 64);
    const bool help = wcscmp(className, kHelpClass) == 0;
    if (!help && wcscmp(className, kLayoutClass) != 0)
        return false;
    SmallWindow *data = windowData(root);
    if (!data)
        return false;
    if (help) {
        switch (message.wParam) {
        case VK_ESCAPE:
            DestroyWindow(root);
            return true;
        default:
            break;
        }
        // Every way the page can move, so that all of it is in the keyboard's reach;
        // Home and End go to the page's start and end in both directions.
        struct Scroll {
            WPARAM key;
            int bar;
            WPARAM request;
        };
        static constexpr Scroll scrolls[] = {
            {VK_UP, SB_VERT, SB_LINEUP},     {VK_DOWN, SB_VERT, SB_LINEDOWN}, {VK_PRIOR, SB_VERT, SB_PAGEUP},
            {VK_NEXT, SB_VERT, SB_PAGEDOWN}, {VK_LEFT, SB_HORZ, SB_LINEUP},   {VK_RIGHT, SB_HORZ, SB_LINEDOWN},
            {VK_HOME, SB_VERT, SB_TOP},      {VK_HOME, SB_HORZ, SB_TOP},      {VK_END, SB_VERT, SB_BOTTOM},
            {VK_END, SB_HORZ, SB_BOTTOM},
        };
        bool taken = false;
        for (const Scroll &scroll : scrolls)
            if (scroll.key == message.wParam) {
                scrollBy(root, *data, scroll.bar, scroll.request);
                taken = true;
            }
        return taken;
    }
    switch (message.wParam) {
    case VK_RETURN: {
        HWND key = GetFocus();
        if (!key || GetParent(key) != root)
            key = data->defaultKey;
        if (key)
            pressKey(*data, root, key);
        return true;
    }
    case VK_ESCAPE:
        // The outcome dialogs have no cancel key: their question stays asked.
        if (data->cancelKey)
            pressKey(*data, root, data->cancelKey);
        return true;
    case VK_TAB: {
        const bool back = GetKeyState(VK_SHIFT) & 0x8000;
        HWND from = GetFocus();
        if (GetParent(from) != root)
            from = nullptr;
        if (const HWND next = GetNextDlgTabItem(root, from, back ? TRUE : FALSE))
            SetFocus(next);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace tarvik::win32
