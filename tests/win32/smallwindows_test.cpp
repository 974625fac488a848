// The small windows of the Windows program opened in this process, under Wine or on a
// real Windows: each paints its own ground whatever else is open, none keeps a GDI
// object once closed, the keys' borders and focus dots grow with the DPI, and Help and
// the dialogs follow a change of DPI, Help scrolling by every key and wheel.
#include "board/layout.h"
#include "board/window.h"
#include "win32/dialogs.h"
#include "win32/looks.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace tarvik;

namespace {

int failed = 0, passed = 0;

// Counts a result and goes on after a failure, so one run reports every broken check; main turns
// the count into the exit status.
void check(bool ok, const std::string &what)
{
    (ok ? passed : failed)++;
    if (!ok)
        std::printf("FAIL: %s\n", what.c_str());
}

// Handles the messages waiting now and those that arrive shortly after. One pass would miss what
// the window system sends late, so five rounds sleep 10 ms each, at least about 50 ms in all.
void pump()
{
    for (int round = 0; round < 5; ++round) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

// Every GDI object of this process. Wine keeps no count for GetGuiResources, but
// takes a handle's low 16 bits alone as its entry in the table, whatever its generation.
int liveGdiObjects()
{
    // Zero means that no count is kept here, and the handles are then tried one by one.
    if (const DWORD n = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
        return int(n);
    int n = 0;
    // Entry 0 is skipped as the null handle; GetObjectType gives 0 for a value that names no
    // object, so only live entries are counted.
    for (ULONG_PTR handle = 1; handle < 0x10000; ++handle)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(handle)))
            ++n;
    return n;
}

constexpr gameflow::Outcome kOutcomes[] = {gameflow::Outcome::Lost, gameflow::Outcome::Won, gameflow::Outcome::Draw};

// Builds the models in a fixed order: the three outcomes, About, Help. openAll() opens them in
// this same order, so index i means the same window in both lists.
std::vector<board::WindowModel> models()
{
    std::vector<board::WindowModel> out;
    for (gameflow::Outcome outcome : kOutcomes)
        out.push_back(board::outcomeWindow(outcome, "1234"));
    out.push_back(board::aboutWindow());
    out.push_back(board::helpWindowModel());
    return out;
}

// Opens every model without an owner and with an empty action for its keys. The windows stay open
// until the caller destroys them.
std::vector<HWND> openAll()
{
    std::vector<HWND> windows;
    for (const board::WindowModel &model : models())
        windows.push_back(win32::openWindow(nullptr, model, {}));
    return windows;
}

// Asks the window to erase its background into a bitmap of our own, so windows lying on top of it
// on the screen cannot change the answer.
COLORREF groundOf(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's DC: a fresh memory DC holds a monochrome bitmap, and one compatible
    // with it would lose the colour.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    const COLORREF pixel = GetPixel(dc, 1, 1);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixel;
}

void eachWindowPaintsItsOwnGround()
{
    // Opened after the others, About once changed the ground of every outcome dialog.
    const std::vector<HWND> windows = openAll();
    pump();
    const std::vector<board::WindowModel> all = models();
    // All windows are still open here, so a ground shared between them would show as a wrong
    // colour in one of them.
    for (std::size_t i = 0; i < all.size(); ++i)
        check(groundOf(windows[i]) == win32::rgb(all[i].background), "the ground of " + all[i].name);
    for (HWND window : windows)
        DestroyWindow(window);
    pump();
}

void noGdiObjectOutlivesItsWindow()
{
    // Once each first, for the fonts and pictures kept for the program's lifetime. (A
    // window closing under Wine without a window manager takes a while: few rounds.)
    for (HWND window : openAll())
        DestroyWindow(window);
    pump();
    // Counted only after the first opening and closing, or the objects kept for good would look
    // like leaks.
    const int before = liveGdiObjects();
    for (int round = 0; round < 3; ++round) {
        const std::vector<HWND> windows = openAll();
        // Paints at once, children included, so that objects made while painting are part of the
        // count too.
        for (HWND window : windows)
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        pump();
        for (HWND window : windows)
            DestroyWindow(window);
        pump();
    }
    const int after = liveGdiObjects();
    // A lower count passes, since only growth over the three rounds would show an object left
    // behind.
    check(after <= before, "GDI objects after three openings of every small window: " + std::to_string(before) + " -> "
                               + std::to_string(after));
    // A second measure, from the program's own tally: it must be back at zero, not merely
    // unchanged.
    check(win32::gdiObjectsHeld() == 0, "GDI objects held by the windows: " + std::to_string(win32::gdiObjectsHeld()));
}

// Draws a key into an 80 x 60 bitmap and reads pixels on the diagonal from its top left corner:
// the last pixel of a border or dot, and the first one past it, which must show the face again.
void keyBordersAndFocusDotsScale()
{
    const board::Colour face{0xFF, 0xC0, 0xC0};
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 80, 60);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    // Fills in by hand what Windows would send for an owner-drawn button; the empty caption keeps
    // text out of the pixels read.
    auto draw = [&](UINT dpi, UINT state) {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.itemState = state;
        item.hDC = dc;
        item.rcItem = {0, 0, 80, 60};
        win32::drawKey(item, L"", face, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), dpi);
    };
    const COLORREF border = win32::rgb(board::colours::kKeyBorderEnabled);
    draw(96, 0);
    // A border of 1 px covers index 0, so (1, 1) is face; at 192 dpi it covers 0 and 1, so (2, 2)
    // is.
    check(GetPixel(dc, 0, 0) == border && GetPixel(dc, 1, 1) == win32::rgb(face), "a 1 px border at 96 dpi");
    draw(192, 0);
    check(GetPixel(dc, 1, 1) == border && GetPixel(dc, 2, 2) == win32::rgb(face), "a 2 px border at 192 dpi");
    const COLORREF ring = win32::rgb(board::focusRing(face));
    draw(96, ODS_FOCUS);
    // The dot follows the border: 1 + 2 = 3, so (2, 2) is its last pixel and (3, 3) is face. At
    // 192 dpi 2 + 4 = 6 moves these to (5, 5) and (6, 6).
    check(GetPixel(dc, 2, 2) == ring && GetPixel(dc, 3, 3) == win32::rgb(face), "2 px focus dots at 96 dpi");
    draw(192, ODS_FOCUS);
    check(GetPixel(dc, 5, 5) == ring && GetPixel(dc, 6, 6) == win32::rgb(face), "4 px focus dots at 192 dpi");
    // The bitmap must leave the DC before it is deleted, as GDI does not delete a bitmap that is
    // still selected.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

// Sends the message Windows sends when a window's DPI changes, with the suggested new rectangle.
// That rectangle is always twice the present size, which suits a step from 96 to 192 dpi and no
// other.
void changeDpi(HWND window, UINT dpi)
{
    RECT outer;
    GetWindowRect(window, &outer);
    RECT suggested{outer.left, outer.top, outer.left + (outer.right - outer.left) * 2,
                   outer.top + (outer.bottom - outer.top) * 2};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    pump();
}

void dialogsFollowTheDpi()
{
    const board::WindowModel layout = board::aboutWindow();
    const HWND about = win32::openWindow(nullptr, layout, {});
    changeDpi(about, 192);
    RECT client;
    GetClientRect(about, &client);
    check(client.right == win32::twipsAt(layout.clientWidth, 192)
              && client.bottom == win32::twipsAt(layout.clientHeight, 192),
          "About's client area at 192 dpi");
    // The part's index also gives its window id, 100 + i, so parts without a size are skipped but
    // still use up a number.
    for (std::size_t i = 0; i < layout.parts.size(); ++i) {
        const board::WindowPart &c = layout.parts[i];
        if (c.place.width == 0 || c.place.height == 0)
            continue;
        RECT r;
        GetWindowRect(GetDlgItem(about, int(100 + i)), &r);
        check(r.right - r.left == win32::twipsAt(c.place.width, 192), c.name + "'s width at 192 dpi");
    }
    DestroyWindow(about);
    pump();
}

// The checks build on one another: each starts from the scroll position the one before it left, so
// their order matters.
void helpScrollsEveryWay()
{
    const HWND help = win32::openWindow(nullptr, board::helpWindowModel(), {});
    // At 200 % Help is larger than the 1280 x 1024 screen: both scroll bars.
    changeDpi(help, 192);
    RECT outer;
    GetWindowRect(help, &outer);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(help, MONITOR_DEFAULTTOPRIMARY), &monitor);
    check(outer.right - outer.left <= monitor.rcWork.right - monitor.rcWork.left
              && outer.bottom - outer.top <= monitor.rcWork.bottom - monitor.rcWork.top,
          "Help at 200 % fits the screen");
    // Hands the key straight to Help's key handling instead of posting it; the result tells
    // whether Help used the key.
    auto press = [&](WPARAM key) {
        MSG message{};
        message.hwnd = help;
        message.message = WM_KEYDOWN;
        message.wParam = key;
        return win32::smallWindowKey(help, message);
    };
    auto at = [&](int bar) { return GetScrollPos(help, bar); };
    // The furthest position a scroll bar can reach: the last unit less a page, plus one. With nMax
    // 999 and a page of 600 that is 400.
    auto end = [&](int bar) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(help, bar, &info);
        return info.nMax + 1 - int(info.nPage);
    };
    // Without room to scroll in both directions the checks below could not tell a working key from
    // a dead one.
    check(end(SB_HORZ) > 0 && end(SB_VERT) > 0, "Help at 200 % scrolls both ways");
    check(press(VK_RIGHT) && at(SB_HORZ) > 0 && at(SB_VERT) == 0, "Right scrolls to the right");
    check(press(VK_LEFT) && at(SB_HORZ) == 0, "Left scrolls back");
    check(press(VK_DOWN) && at(SB_VERT) > 0, "Down scrolls down");
    check(press(VK_END) && at(SB_HORZ) == end(SB_HORZ) && at(SB_VERT) == end(SB_VERT), "End: the page's end");
    check(press(VK_HOME) && at(SB_HORZ) == 0 && at(SB_VERT) == 0, "Home: the page's start");
    // Tab brings the focused section into view: the last one lies right and low.
    for (int i = 0; i < 3; ++i)
        check(press(VK_TAB), "Tab is Help's");
    wchar_t focused[64] = {};
    GetWindowTextW(GetFocus(), focused, 64);
    check(std::wstring(focused) == L"Strategy", "Tab reaches the last section");
    RECT shown, client;
    GetWindowRect(GetFocus(), &shown);
    // Turns the rectangle's two corners from screen into client coordinates, to compare with a
    // client area that starts at 0, 0.
    MapWindowPoints(nullptr, help, reinterpret_cast<POINT *>(&shown), 2);
    GetClientRect(help, &client);
    check(at(SB_HORZ) > 0 && shown.left >= 0 && shown.right <= client.right && shown.top >= 0
              && shown.bottom <= client.bottom,
          "the focused section is scrolled into view");
    // Back to the start first, as Tab has left the page scrolled to the right.
    press(VK_HOME);
    SendMessageW(help, WM_MOUSEHWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    check(at(SB_HORZ) > 0, "the wheel tilted to the right");
    // The turn travels in the high word as a signed 16-bit number; a positive one means right, a
    // negative one left.
    SendMessageW(help, WM_MOUSEHWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    check(at(SB_HORZ) == 0, "the wheel tilted to the left");
    check(!press('A'), "other keys are not Help's");
    DestroyWindow(help);
    pump();
}

MSG keyDown(HWND window, WPARAM key)
{
    MSG message{};
    message.hwnd = window;
    message.message = WM_KEYDOWN;
    message.wParam = key;
    return message;
}

// Records the intents that keys send through the window's action. About stays open throughout; the
// outcome dialog is destroyed by its own action.
void keysSendTheModelsIntents()
{
    std::vector<board::Intent> sent;
    const board::WindowModel about = board::aboutWindow();
    const HWND window = win32::openWindow(nullptr, about, [&](board::Intent intent) { sent.push_back(intent); });
    win32::smallWindowKey(window, keyDown(window, VK_RETURN));
    win32::smallWindowKey(window, keyDown(window, VK_ESCAPE));
    check(sent.size() == 2 && sent[0] == about.parts[std::size_t(about.defaultKey)].intent && sent[1] == *about.escape,
          "About: Enter presses OK, Escape sends the model's intent");
    check(IsWindow(window), "a key does not close its window: the board does");
    DestroyWindow(window);

    // YES closes its dialog from inside the key's action, as the board does.
    sent.clear();
    const board::WindowModel lost = board::outcomeWindow(gameflow::Outcome::Lost, "1234");
    HWND dialog = nullptr;
    // The action runs inside smallWindowKey, which therefore carries on after its window is gone.
    // It reads the handle by reference, as openWindow has not yet returned one when the action is
    // made.
    dialog = win32::openWindow(nullptr, lost, [&](board::Intent intent) {
        sent.push_back(intent);
        DestroyWindow(dialog);
        check(sent.back() == intent, "the intent outlives its window");
    });
    // Escape comes first, while the dialog is sure to be open: Enter below destroys it.
    win32::smallWindowKey(dialog, keyDown(dialog, VK_ESCAPE));
    check(sent.empty() && IsWindow(dialog), "Escape does nothing in an outcome dialog");
    win32::smallWindowKey(dialog, keyDown(dialog, VK_RETURN));
    // No Tab was pressed, so the focus is still on the first key of the model's focus order.
    check(sent.size() == 1 && sent[0] == lost.parts[std::size_t(lost.focusOrder.front())].intent && !IsWindow(dialog),
          "Enter presses the focused key, which may close the dialog");
    pump();
}

}  // namespace

int main()
{
    eachWindowPaintsItsOwnGround();
    noGdiObjectOutlivesItsWindow();
    keyBordersAndFocusDotsScale();
    dialogsFollowTheDpi();
    helpScrollsEveryWay();
    keysSendTheModelsIntents();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
