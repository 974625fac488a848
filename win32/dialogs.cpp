#include "win32/dialogs.h"

#include "win32/accessible.h"
#include "win32/looks.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

namespace tarvik::win32 {

namespace {

constexpr wchar_t kDialogClass[] = L"TarvikSmallWindow";
constexpr wchar_t kPageClass[] = L"TarvikHelpWindow";
constexpr wchar_t kCanvasClass[] = L"TarvikHelpCanvas";
constexpr int kFirstControl = 100;  // a dialog's part: this plus its index; a page's band likewise

// A word of a page's paragraph; a space follows unless `joined`.
struct Word {
    std::wstring text;
    bool bold = false, italic = false;
    bool joined = false;
};
using Words = std::vector<Word>;

struct SmallWindow {
    board::WindowModel model;
    std::function<void(board::Intent)> send;
    // A dialog: one control a part. A page: one a band (the frame, the title, then each
    // section's heading and each of its paragraphs), so that a reader moves through
    // them in the page's order.
    std::vector<HWND> controls;
    struct Band {
        int part = -1;          // -1: the frame
        std::size_t index = 0;  // in a section: 0 its heading, then its paragraphs
    };
    std::vector<Band> bands;
    std::vector<std::vector<Words>> words;  // a page's, by part
    HWND tooltip = nullptr;
    std::deque<std::wstring> tips;  // the tooltip keeps a pointer to each text
    UINT dpi = 96;
    // A page: its canvas of full size, moved by the scroll bars.
    HWND canvas = nullptr;
    SIZE content{};
    POINT scroll{};
    HWND focused = nullptr;  // the key or section the focus was on, given back on activation
};

// Null until the opener has stored the data, so messages sent during CreateWindowExW find none;
// the window procedures check for that.
SmallWindow *windowData(HWND window)
{
    return reinterpret_cast<SmallWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Sends `intent` from a copy of the sender: what it does may close the window, and
// its data with the sender.
void sendFrom(HWND window, const board::Intent &intent)
{
    const SmallWindow *data = windowData(window);
    if (!data || !data->send || intent.action == board::Action::None)
        return;
    const std::function<void(board::Intent)> send = data->send;
    send(intent);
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
    // The upper limit is raised to area.left for a window wider than the work area, because
    // std::clamp needs its limits in order. With an owner from 1700 to 2100, a window 600 wide and
    // a work area from 0 to 1920, the middle gives 1600 and the clamp 1320, flush with the right
    // edge.
    const int x = std::clamp(int((over.left + over.right - w) / 2), int(area.left),
                             std::max(int(area.left), int(area.right) - w));
    const int y =
        std::clamp(int((over.top + over.bottom - h) / 2), int(area.top), std::max(int(area.top), int(area.bottom) - h));
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool sizedToText(const board::WindowPart &part)
{
    return part.place.width == 0 || part.place.height == 0;
}

// ---- Dialogs -------------------------------------------------------------------

void drawDialogPart(SmallWindow &data, const DRAWITEMSTRUCT &item)
{
    const auto index = std::size_t(int(item.CtlID) - kFirstControl);
    if (index >= data.model.parts.size())
        return;
    const board::WindowPart &part = data.model.parts[index];
    const HFONT font = fontFor(part.font, data.dpi);
    const std::wstring text = widen(part.text);
    if (part.kind == board::PartKind::Key) {
        drawKey(item, text, part.colour, font, data.dpi);
        return;
    }
    BufferedPaint paint(item.hDC, item.rcItem);
    if (part.kind == board::PartKind::Bar) {
        fill(paint.dc(), item.rcItem, rgb(part.colour));
        return;
    }
    if (part.kind == board::PartKind::Picture) {
        drawPicture(paint.dc(), item.rcItem, picture(part.picture), data.dpi);
        return;
    }
    fill(paint.dc(), item.rcItem, rgb(data.model.background));
    RECT r = item.rcItem;
    if (sizedToText(part))
        r.left += textBox(paint.dc(), text, font).left;  // the ink that reaches left of the pen
    drawText(paint.dc(), text, r, font, rgb(part.colour),
             DT_LEFT | DT_TOP | (part.wrap ? DT_WORDBREAK : DT_SINGLELINE));
}

// The part of the model that `control` shows, if it is a key of this window.
const board::WindowPart *keyOf(const SmallWindow &data, HWND window, HWND control)
{
    if (!control || GetParent(control) != window)
        return nullptr;
    const auto index = std::size_t(GetDlgCtrlID(control) - kFirstControl);
    if (index >= data.model.parts.size() || data.model.parts[index].kind != board::PartKind::Key)
        return nullptr;
    return &data.model.parts[index];
}

// Sizes the window for its DPI and places its parts: at `suggested` when Windows
// gives a place (a move to a monitor of another DPI), else where it is.
void layOutDialog(HWND window, SmallWindow &data, const RECT *suggested)
{
    const board::WindowModel &model = data.model;
    const auto style = DWORD(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = DWORD(GetWindowLongPtrW(window, GWL_EXSTYLE));
    const int width = twipsAt(model.clientWidth, data.dpi), height = twipsAt(model.clientHeight, data.dpi);
    RECT frame{0, 0, width, height};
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
    if (client.right != width || client.bottom != height)
        SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + width - client.right,
                     outer.bottom - outer.top + height - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const HDC dc = GetDC(window);
    for (std::size_t i = 0; i < data.controls.size() && i < model.parts.size(); ++i) {
        const board::WindowPart &part = model.parts[i];
        const HFONT font = fontFor(part.font, data.dpi);
        RECT r = twipsRect(part.place, data.dpi);
        if (sizedToText(part) && dc) {
            const SIZE size = textBox(dc, widen(part.text), font).size;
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

// The control that takes the focus for `part`: a dialog's own, a page's section's
// heading band (the item a reader names by the heading).
HWND controlOf(const SmallWindow &data, std::size_t part)
{
    if (!data.canvas)
        return part < data.controls.size() ? data.controls[part] : nullptr;
    for (std::size_t band = 0; band < data.bands.size() && band < data.controls.size(); ++band)
        if (data.bands[band].part == int(part) && data.bands[band].index == 0)
            return data.controls[band];
    return nullptr;
}

void focusFirstKey(const SmallWindow &data)
{
    if (!data.model.focusOrder.empty())
        if (const HWND control = controlOf(data, std::size_t(data.model.focusOrder.front())))
            SetFocus(control);
}

// What every small window does alike: its ground, the focus on activation, the
// title bar's close, a change of DPI (`layOut`). True when `message` was handled.
bool commonMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result,
                   void (*layOut)(HWND, SmallWindow &, const RECT *))
{
    SmallWindow *data = windowData(window);
    if (!data)
        return false;
    switch (message) {
    case WM_ERASEBKGND: {
        // Its own ground, painted: no brush to share with another window or to lose.
        RECT client;
        GetClientRect(window, &client);
        fill(reinterpret_cast<HDC>(wParam), client, rgb(data->model.background));
        result = 1;
        return true;
    }
    case WM_DPICHANGED:
        data->dpi = HIWORD(wParam);
        layOut(window, *data, reinterpret_cast<const RECT *>(lParam));
        result = 0;
        return true;
    case WM_CLOSE: {
        // Closed from its title bar: gone first, then told.
        const std::function<void(board::Intent)> send = data->send;
        const std::optional<board::Intent> closed = data->model.closed;
        DestroyWindow(window);
        if (send && closed)
            send(*closed);
        result = 0;
        return true;
    }
    case WM_ACTIVATE:
        // Back to the key or section the player left (a question asked from here
        // closes and gives this window back), else to the first key, as Windows' own
        // dialogs do; never to the window itself.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            data->focused = focus && IsChild(window, focus) ? focus : nullptr;
            return false;
        }
        if (data->focused && IsWindow(data->focused) && IsChild(window, data->focused))
            SetFocus(data->focused);
        else if (!data->model.focusOrder.empty())
            focusFirstKey(*data);
        else
            return false;
        result = 0;
        return true;
    case WM_NCDESTROY:
        delete data;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return false;
    default:
        return false;
    }
}

LRESULT CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (commonMessage(window, message, wParam, lParam, result, layOutDialog))
        return result;
    SmallWindow *data = windowData(window);
    switch (message) {
    case WM_DRAWITEM:
        if (data)
            drawDialogPart(*data, *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
    case WM_COMMAND:
        if (data && (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == BN_DOUBLECLICKED) && lParam)
            if (const board::WindowPart *key = keyOf(*data, window, reinterpret_cast<HWND>(lParam)))
                sendFrom(window, key->intent);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND buildDialog(SmallWindow &data, HWND window)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    int index = 0;
    for (const board::WindowPart &part : data.model.parts) {
        const bool key = part.kind == board::PartKind::Key;
        const std::wstring text = widen(part.text);
        const DWORD controlStyle = WS_CHILD | WS_VISIBLE | (key ? BS_OWNERDRAW | WS_TABSTOP : SS_OWNERDRAW | SS_NOTIFY);
        const HWND control =
            CreateWindowExW(0, key ? L"BUTTON" : L"STATIC", text.c_str(), controlStyle, 0, 0, 0, 0, window,
                            reinterpret_cast<HMENU>(INT_PTR(kFirstControl + index++)), instance, nullptr);
        if (!control)
            return nullptr;  // half a dialog is no dialog
        AccessInfo info;
        info.name = widen(part.accessibleName);
        info.description = widen(part.description);
        info.role =
            part.kind == board::PartKind::Picture || part.kind == board::PartKind::Bar ? ROLE_SYSTEM_GRAPHIC : 0;
        makeAccessible(control, info);
        data.controls.push_back(control);
        if (!part.tooltip.empty()) {
            if (!data.tooltip)
                data.tooltip =
                    CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance, nullptr);
            if (data.tooltip) {  // without one the dialog only lacks its tips
                data.tips.push_back(widen(part.tooltip));
                TOOLINFOW tool{};
                tool.cbSize = sizeof tool;
                tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
                tool.hwnd = window;
                tool.uId = reinterpret_cast<UINT_PTR>(control);
                tool.lpszText = data.tips.back().data();
                SendMessageW(data.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
            }
        }
    }
    layOutDialog(window, data, nullptr);
    return window;
}

// ---- Pages ---------------------------------------------------------------------

// The paragraphs' runs as words, as the page sets them: a word that runs on into the
// next run (a bold "+" and its comma) is joined to it.
std::vector<Words> wordsOf(const std::vector<board::Paragraph> &paragraphs)
{
    std::vector<Words> out;
    for (const board::Paragraph &paragraph : paragraphs) {
        Words line;
        std::wstring word;
        for (const board::TextRun &run : paragraph) {
            for (const wchar_t c : widen(run.text)) {
                if (c != L' ') {
                    word += c;
                } else if (!word.empty()) {
                    line.push_back({std::move(word), run.bold, run.italic, false});
                    word.clear();
                } else if (!line.empty()) {
                    line.back().joined = false;  // a run ended it, a space follows
                }
            }
            if (!word.empty()) {
                line.push_back({std::move(word), run.bold, run.italic, true});
                word.clear();
            }
        }
        out.push_back(std::move(line));
    }
    return out;
}

// A place in the picture (pixels) in the canvas, inside the frame's 2 px border.
RECT pagePlace(const board::PageLooks &page, const board::Rect &place, UINT dpi)
{
    const int border = 2;
    const RECT frame = twipsRect(page.frame, dpi);
    return {frame.left + scaled(border + place.x, dpi), frame.top + scaled(border + place.y, dpi),
            frame.left + scaled(border + place.x + place.width, dpi),
            frame.top + scaled(border + place.y + place.height, dpi)};
}

// A section: its heading, then its paragraphs, word-wrapped to the width; drawn when
// `draw`, else only measured. The top of the heading and of each paragraph; in
// `extent`, how far right and down from `r`'s top left the text reaches.
std::vector<int> drawSection(HDC dc, const RECT &r, const board::PageLooks &page, const board::WindowPart &section,
                             const std::vector<Words> &paragraphs, UINT dpi, bool draw = true, SIZE *extent = nullptr)
{
    std::vector<int> tops{int(r.top)};
    // As rich text sets a small heading: bold at 1.2 times the body's size, and its 4 px
    // below swallowed by the paragraph's own 12 px above.
    board::Font headingFont = page.bodyFont;
    headingFont.bold = true;
    headingFont.pixelSize = (page.bodyFont.pixelSize * 12 + 5) / 10;
    HFONT heading = fontFor(headingFont, dpi);
    const std::wstring headingText = widen(section.text);
    const SIZE headingSize = textSize(dc, headingText, heading);
    if (draw)
        drawText(dc, headingText, r, heading, rgb(page.heading), DT_LEFT | DT_TOP | DT_SINGLELINE);
    const int paragraphGap = scaled(12, dpi);
    int y = r.top + headingSize.cy + paragraphGap;
    LONG right = headingSize.cx, bottom = headingSize.cy;
    board::Font bold = page.bodyFont;
    bold.bold = true;
    for (const Words &paragraph : paragraphs) {
        tops.push_back(y);
        int x = r.left;
        int lineHeight = 0;
        for (std::size_t i = 0; i < paragraph.size(); ++i) {
            const Word &word = paragraph[i];
            const HFONT font = word.bold     ? fontFor(bold, dpi)
                               : word.italic ? italicFont(page.bodyFont, dpi)
                                             : fontFor(page.bodyFont, dpi);
            const SIZE size = textSize(dc, word.text, font);
            const SIZE space = textSize(dc, L" ", font);
            lineHeight = std::max(lineHeight, int(size.cy));
            if (x > r.left && x + size.cx > r.right && !(i > 0 && paragraph[i - 1].joined)) {
                x = r.left;
                y += lineHeight;
            }
            if (draw)
                drawText(dc, word.text, {x, y, x + size.cx + 1, y + size.cy}, font, rgb(page.text),
                         DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
            right = std::max(right, LONG(x + size.cx - r.left));
            x += size.cx + (word.joined ? 0 : space.cx);
        }
        bottom = std::max(bottom, LONG(y + lineHeight - r.top));
        y += lineHeight + paragraphGap;
    }
    if (extent)
        *extent = {right, bottom};
    return tops;
}

// Where each band lies in the canvas: the frame, the title, each section's stripes
// from its top to its bottom.
std::vector<RECT> bandPlaces(HDC dc, const SmallWindow &data)
{
    const board::WindowModel &model = data.model;
    std::vector<RECT> places;
    for (const SmallWindow::Band &band : data.bands) {
        if (band.part < 0) {
            places.push_back(twipsRect(model.page.frame, data.dpi));
            continue;
        }
        const board::WindowPart &part = model.parts[std::size_t(band.part)];
        const RECT place = pagePlace(model.page, part.place, data.dpi);
        if (part.kind != board::PartKind::Section) {
            places.push_back(place);
            continue;
        }
        const std::vector<int> tops =
            drawSection(dc, place, model.page, part, data.words[std::size_t(band.part)], data.dpi, false);
        const std::size_t i = band.index;
        const int top = std::min(i < tops.size() ? tops[i] : int(place.bottom), int(place.bottom));
        const int bottom = i + 1 < tops.size() ? std::min(tops[i + 1], int(place.bottom)) : int(place.bottom);
        places.push_back({place.left, top, place.right, std::max(top, bottom)});
    }
    return places;
}

void drawBand(const SmallWindow &data, const DRAWITEMSTRUCT &item)
{
    const auto index = std::size_t(int(item.CtlID) - kFirstControl);
    if (index >= data.bands.size())
        return;
    const board::PageLooks &page = data.model.page;
    const SmallWindow::Band &band = data.bands[index];
    const UINT dpi = data.dpi;
    BufferedPaint paint(item.hDC, item.rcItem);
    const HDC dc = paint.dc();
    const RECT r = item.rcItem;
    fill(dc, r, rgb(page.pictureBackground));
    if (band.part < 0) {
        fill(dc, r, rgb(page.frameBackground));
        RECT edge = r;
        DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
        const int border = scaled(2, dpi);
        fill(dc,
             {r.left + border, r.top + border, r.left + border + scaled(page.pictureWidth, dpi),
              r.top + border + scaled(page.pictureHeight, dpi)},
             rgb(page.pictureBackground));
        return;
    }
    const board::WindowPart &part = data.model.parts[std::size_t(band.part)];
    if (part.kind != board::PartKind::Section) {
        drawText(dc, widen(part.text), r, fontFor(page.titleFont, dpi), rgb(page.heading),
                 DT_LEFT | DT_TOP | DT_SINGLELINE);
        return;
    }
    // A band draws its whole section where it lies and shows its own stripe of it.
    RECT place;
    GetWindowRect(item.hwndItem, &place);
    MapWindowPoints(nullptr, GetParent(item.hwndItem), reinterpret_cast<POINT *>(&place), 2);
    RECT section = pagePlace(page, part.place, dpi);
    OffsetRect(&section, -place.left, -place.top);
    drawSection(dc, section, page, part, data.words[std::size_t(band.part)], dpi);
}

// Brings both bars and the canvas in line with data.scroll. Needed after each change of the scroll
// position or of the window's size.
void updateScrollBars(HWND window, SmallWindow &data)
{
    RECT client;
    GetClientRect(window, &client);
    for (int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        // The range includes its last value, hence the minus one.
        info.nMax = bar == SB_HORZ ? data.content.cx - 1 : data.content.cy - 1;
        info.nPage = UINT(bar == SB_HORZ ? client.right : client.bottom);
        // A reference, so that the limited position is written back to data.scroll and the canvas
        // below moves by the same amount.
        LONG &pos = bar == SB_HORZ ? data.scroll.x : data.scroll.y;
        // The furthest position shows the last full page: with content 900 high and a client
        // height of 600, nMax is 899 and the limit 300. If everything fits, the limit is 0.
        pos = std::clamp(pos, 0L, std::max(0L, LONG(info.nMax + 1) - LONG(info.nPage)));
        info.nPos = int(pos);
        SetScrollInfo(window, bar, &info, TRUE);
    }
    // Scrolling is moving the canvas up and left inside the window, which clips it; the controls
    // on it move along.
    SetWindowPos(data.canvas, nullptr, -data.scroll.x, -data.scroll.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Works out the wished position without regard to the ends; updateScrollBars brings it into range.
// The scroll bars, the wheel and the keyboard all come through here.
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
        // Taken from the scroll info, because the position packed in the message has just 16 bits.
        pos = info.nTrackPos;
        break;
    case SB_TOP:
        pos = 0;
        break;
    case SB_BOTTOM:
        // Past the last valid position on purpose; the limit in updateScrollBars turns it into the
        // bottom.
        pos = info.nMax;
        break;
    default:
        return;
    }
    (bar == SB_HORZ ? data.scroll.x : data.scroll.y) = pos;
    updateScrollBars(window, data);
}

// Scrolls the page the least that shows all of `part` (its top where it is taller
// than the view).
void scrollIntoView(HWND window, SmallWindow &data, std::size_t part)
{
    RECT whole{};
    bool any = false;
    for (std::size_t band = 0; band < data.bands.size() && band < data.controls.size(); ++band) {
        if (data.bands[band].part != int(part))
            continue;
        RECT r;
        GetWindowRect(data.controls[band], &r);
        MapWindowPoints(nullptr, data.canvas, reinterpret_cast<POINT *>(&r), 2);
        if (any)
            UnionRect(&whole, &whole, &r);
        else
            whole = r;
        any = true;
    }
    if (!any)
        return;
    RECT client;
    GetClientRect(window, &client);
    auto show = [](LONG &pos, LONG low, LONG high, LONG view) {
        if (high - pos > view)
            pos = high - view;
        if (low < pos)
            pos = low;
    };
    show(data.scroll.x, whole.left, whole.right, client.right);
    show(data.scroll.y, whole.top, whole.bottom, client.bottom);
    updateScrollBars(window, data);
}

LRESULT CALLBACK canvasProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DRAWITEM:
        if (const SmallWindow *data = windowData(GetParent(window)))
            drawBand(*data, *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
    case WM_ERASEBKGND:
        if (const SmallWindow *data = windowData(GetParent(window))) {
            RECT client;
            GetClientRect(window, &client);
            fill(reinterpret_cast<HDC>(wParam), client, rgb(data->model.background));
        }
        return 1;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

constexpr DWORD kPageStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

// Sizes the canvas and its bands for the window's DPI, and the window to the room on
// its monitor: on a screen too small for it the window takes the room there is, and
// scrolls. At `suggested` when Windows gives a place (a move to a monitor of another DPI).
void layOutPage(HWND window, SmallWindow &data, const RECT *suggested)
{
    data.content = {twipsAt(data.model.clientWidth, data.dpi), twipsAt(data.model.clientHeight, data.dpi)};
    SetWindowPos(data.canvas, nullptr, 0, 0, data.content.cx, data.content.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    if (const HDC dc = GetDC(data.canvas)) {
        const std::vector<RECT> places = bandPlaces(dc, data);
        ReleaseDC(data.canvas, dc);
        for (std::size_t i = 0; i < data.controls.size() && i < places.size(); ++i) {
            const RECT &r = places[i];
            SetWindowPos(data.controls[i], nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(suggested ? MonitorFromRect(suggested, MONITOR_DEFAULTTONEAREST)
                              : MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
    DWORD style = kPageStyle;
    RECT frame{0, 0, data.content.cx, data.content.cy};
    adjustForDpi(frame, style, false, 0, data.dpi);
    const int roomW = monitor.rcWork.right - monitor.rcWork.left, roomH = monitor.rcWork.bottom - monitor.rcWork.top;
    int w = frame.right - frame.left, h = frame.bottom - frame.top;
    if (data.model.scrollsWhenTooBig) {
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
        w = std::min(w, roomW);
        h = std::min(h, roomH);
    }
    const auto visible = DWORD(GetWindowLongPtrW(window, GWL_STYLE)) & WS_VISIBLE;
    SetWindowLongPtrW(window, GWL_STYLE, LONG_PTR(style | visible));
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
    if (suggested)
        SetWindowPos(window, nullptr, suggested->left, suggested->top, w, h, flags);
    else
        SetWindowPos(window, nullptr, 0, 0, w, h, flags | SWP_NOMOVE);
    updateScrollBars(window, data);
    setIcons(window, data.dpi);
    InvalidateRect(window, nullptr, TRUE);
}

LRESULT CALLBACK pageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (commonMessage(window, message, wParam, lParam, result, layOutPage))
        return result;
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
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND buildPage(SmallWindow &data, HWND window)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    data.canvas = CreateWindowExW(0, kCanvasClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, window,
                                  nullptr, instance, nullptr);
    if (!data.canvas)
        return nullptr;
    const board::WindowModel &model = data.model;
    // The frame, then the parts in reading order: a title, a section's heading and
    // each of its paragraphs.
    std::vector<std::pair<std::wstring, long>> names{{widen(model.page.frameAccessibleName), ROLE_SYSTEM_GRAPHIC}};
    data.bands.push_back({-1, 0});
    data.words.resize(model.parts.size());
    std::vector<std::wstring> descriptions{{}};
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const board::WindowPart &part = model.parts[i];
        data.bands.push_back({int(i), 0});
        names.push_back({widen(part.accessibleName), 0});
        // The heading's item takes the focus for its section, and says its paragraphs.
        descriptions.push_back(widen(part.description));
        if (part.kind != board::PartKind::Section)
            continue;
        data.words[i] = wordsOf(part.paragraphs);
        for (std::size_t p = 0; p < part.paragraphs.size(); ++p) {
            data.bands.push_back({int(i), p + 1});
            names.push_back({widen(board::plainText({part.paragraphs[p]})), 0});
            descriptions.emplace_back();
        }
    }
    for (std::size_t band = 0; band < names.size(); ++band) {
        const HWND control =
            CreateWindowExW(0, L"STATIC", names[band].first.c_str(), WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 0, 0, 0, 0,
                            data.canvas, reinterpret_cast<HMENU>(INT_PTR(kFirstControl + band)), instance, nullptr);
        if (!control)
            return nullptr;
        makeAccessible(control, {names[band].first, {}, descriptions[band], names[band].second, false});
        data.controls.push_back(control);
    }
    layOutPage(window, data, nullptr);
    return window;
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
        } classes[] = {{dialogProc, kDialogClass}, {pageProc, kPageClass}, {canvasProc, kCanvasClass}};
        for (const auto &c : classes) {
            wc.lpfnWndProc = c.proc;
            wc.lpszClassName = c.name;
            all = (RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) && all;
        }
        return all;
    }();
    return registered;
}

bool isSmallWindow(HWND window, bool *page)
{
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    *page = wcscmp(className, kPageClass) == 0;
    return *page || wcscmp(className, kDialogClass) == 0;
}

}  // namespace

SIZE pagePartExtent(HDC dc, const board::WindowModel &model, std::size_t part, UINT dpi)
{
    if (part >= model.parts.size())
        return {};
    const board::WindowPart &p = model.parts[part];
    if (p.kind != board::PartKind::Section)
        return textSize(dc, widen(p.text), fontFor(model.page.titleFont, dpi));
    SIZE extent{};
    const RECT place = pagePlace(model.page, p.place, dpi);
    drawSection(dc, place, model.page, p, wordsOf(p.paragraphs), dpi, false, &extent);
    return extent;
}

HWND openWindow(HWND owner, const board::WindowModel &model, std::function<void(board::Intent)> send)
{
    if (model.form == board::WindowForm::Message || !registerClasses())
        return nullptr;
    const bool page = model.form == board::WindowForm::Page;
    const DWORD style = page ? kPageStyle : model.fixedSize ? WS_POPUP | WS_CAPTION | WS_SYSMENU : WS_OVERLAPPEDWINDOW;
    const DWORD exStyle = page ? 0 : WS_EX_CONTROLPARENT | (model.fixedSize ? WS_EX_DLGMODALFRAME : 0);
    const HWND window =
        createOnOwnersMonitor(exStyle, page ? kPageClass : kDialogClass, widen(model.caption), style, owner);
    if (!window)
        return nullptr;
    auto *data = new SmallWindow;
    data->model = model;
    data->send = std::move(send);
    data->dpi = dpiOf(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(data));
    if (!(page ? buildPage(*data, window) : buildDialog(*data, window))) {
        DestroyWindow(window);
        return nullptr;
    }
    if (model.placement == board::Placement::CentredOnScreen || !owner)
        centre(window, owner);
    else
        centreOver(window, owner);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    focusFirstKey(*data);
    return window;
}

bool smallWindowKey(HWND root, const MSG &message)
{
    bool page = false;
    if (message.message != WM_KEYDOWN || !isSmallWindow(root, &page))
        return false;
    SmallWindow *data = windowData(root);
    if (!data)
        return false;
    const board::WindowModel &model = data->model;
    if (message.wParam == VK_ESCAPE) {
        // Without an intent for it (the outcome dialogs) the question stays asked.
        if (model.escape)
            sendFrom(root, *model.escape);
        return true;
    }
    if (message.wParam == VK_TAB && !model.focusOrder.empty()) {
        // Round the keys (a page's sections) in the model's order.
        const int count = int(model.focusOrder.size());
        int at = -1;
        for (int i = 0; i < count; ++i)
            if (const HWND control = controlOf(*data, std::size_t(model.focusOrder[std::size_t(i)])))
                if (control == GetFocus())
                    at = i;
        const bool back = GetKeyState(VK_SHIFT) & 0x8000;
        const int next = at < 0 ? 0 : (at + (back ? count - 1 : 1)) % count;
        const auto part = std::size_t(model.focusOrder[std::size_t(next)]);
        if (const HWND control = controlOf(*data, part)) {
            if (page)
                scrollIntoView(root, *data, part);
            SetFocus(control);
        }
        return true;
    }
    if (page) {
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
    if (message.wParam == VK_RETURN) {
        const board::WindowPart *key = keyOf(*data, root, GetFocus());
        if (!key && model.defaultKey >= 0 && std::size_t(model.defaultKey) < model.parts.size())
            key = &model.parts[std::size_t(model.defaultKey)];
        if (key)
            sendFrom(root, key->intent);
        return true;
    }
    return false;
}

}  // namespace tarvik::win32
