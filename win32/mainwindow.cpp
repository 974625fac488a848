#include "win32/mainwindow.h"

#include "win32/accessible.h"
#include "win32/dialogs.h"
#include "win32/keyrepeat.h"
#include "win32/keys.h"
#include "win32/looks.h"

#include <oleacc.h>

namespace tarvik::win32 {

using board::ControlId;
using board::Kind;

namespace {

constexpr wchar_t kClassName[] = L"TarvikMainWindow";
// No sizing border and no maximise box: the layout has one size for each DPI. layOut passes the
// same style to adjustForDpi, so the frame is measured for the style the window has.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr int kControlIdBase = 1000;  // a control's id: this plus its ControlId
// Just below kControlIdBase, so controlOf computes -1 for the news window and gives None.
constexpr int kNewsId = 999;
constexpr int kMenuIdBase = 100;  // a menu command's id: this plus its row in the menu
constexpr UINT_PTR kIconTimer = 1;
// Posted once for each entry put into steps_; the handler runs one entry per message.
constexpr UINT kRunStep = WM_APP + 1;
constexpr UINT kShowMessage = WM_APP + 2;

// The kinds that become BUTTON windows with a tab stop; every other kind becomes a STATIC. Enter
// and the checked state for a reader depend on the same test.
bool isKey(Kind kind)
{
    return kind == Kind::DigitKey || kind == Kind::PlusKey || kind == Kind::MinusKey || kind == Kind::Key;
}

// Gives None for a null handle, for a window that is not a direct child of `main`, and for an id
// outside the board's range. With the base of 1000, id 1005 gives control 5.
ControlId controlOf(HWND main, HWND child)
{
    if (!child || GetParent(child) != main)
        return ControlId::None;
    const int id = GetDlgCtrlID(child) - kControlIdBase;
    return id >= 0 && id < board::kControlCount ? ControlId(id) : ControlId::None;
}

// The break goes in front of a line, and only once there is text before it: "a" and "b" give a, CR
// LF, b, with nothing after the last line.
std::wstring joinLines(const std::vector<std::string> &lines)
{
    std::wstring out;
    for (const std::string &line : lines) {
        if (!out.empty())
            out += L"\r\n";
        out += widen(line);
    }
    return out;
}

// What WM_GETTEXT gives: a key's caption, a display's number, a panel's lines.
std::wstring windowText(const board::Control &c, const board::ControlState &state)
{
    if (c.kind == Kind::Panel)
        return joinLines(state.lines);
    return widen(state.text);
}

// The name comes from the layout and stays the same; the value comes from the state, so refresh
// builds this anew for each changed control. Keys get no value here, and kinds without a case keep
// AccessInfo's default role.
AccessInfo accessInfo(const board::Control &c, const board::ControlState &state)
{
    AccessInfo info;
    info.name = widen(board::accessibleName(c));
    switch (c.kind) {
    case Kind::Display:
    case Kind::Status:
        info.value = widen(state.text);
        break;
    case Kind::Panel:
        info.value = joinLines(state.lines);
        break;
    case Kind::Frame:
        info.role = ROLE_SYSTEM_GROUPING;
        break;
    case Kind::Outline:
        info.role = ROLE_SYSTEM_GRAPHIC;
        break;
    default:
        break;
    }
    // Marking is reported as a checked state for keys only; a marked control of another kind stays
    // unchecked.
    info.checked = isKey(c.kind) && state.marked;
    return info;
}

}  // namespace

MainWindow::MainWindow() : board_(*this)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const board::MainWindowLayout &layout = board::mainWindow();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    wc.lpszClassName = kClassName;  // no class brush: the window paints its own ground
    wc.hIcon = topIcon(-1, GetSystemMetrics(SM_CXICON));
    wc.hIconSm = topIcon(-1, GetSystemMetrics(SM_CXSMICON));
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return;  // no window: handle() tells the caller

    const std::wstring title = widen(board::text(layout.caption));
    if (!CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, title.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this)) {
        window_ = nullptr;
        return;
    }
    dpi_ = dpiOf(window_);
    if (!createMenu() || !createControls()) {
        DestroyWindow(window_);  // a window without its keys is no game
        window_ = nullptr;
        return;
    }
    layOut(nullptr);
    centreOnScreen();
    // The icon turns from the moment the window is loaded, with or without a game.
    setIcon();
    SetTimer(window_, kIconTimer, board::kSpinningTopInterval, nullptr);
    board_.start();
}

// After WM_DESTROY window_ is null, so a window that the player closed is not destroyed a second
// time.
MainWindow::~MainWindow()
{
    if (window_)
        DestroyWindow(window_);
}

// UpdateWindow paints at once instead of waiting for the message loop to start.
void MainWindow::show(int how)
{
    ShowWindow(window_, how);
    UpdateWindow(window_);
}

bool MainWindow::createMenu()
{
    HMENU bar = CreateMenu();
    if (!bar)
        return false;
    HMENU popup = nullptr;
    int row = 0;
    for (const board::MenuItem &item : board::menu()) {
        const std::wstring caption = widen(board::text(item.caption));
        const auto id = UINT_PTR(kMenuIdBase + row++);
        if (item.action == board::Action::None) {  // a menu that opens
            popup = CreatePopupMenu();
            AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), caption.c_str());
        } else if (item.level == 1 && popup) {
            AppendMenuW(popup, MF_STRING, id, caption.c_str());
        } else {
            AppendMenuW(bar, MF_STRING, id, caption.c_str());
        }
    }
    return SetMenu(window_, bar) != FALSE;
}

bool MainWindow::createControls()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const board::Control &c : board::mainWindow().controls) {
        const bool key = isKey(c.kind);
        const DWORD style =
            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (key ? BS_OWNERDRAW | WS_TABSTOP : SS_OWNERDRAW | SS_NOPREFIX);
        const HWND control =
            CreateWindowExW(0, key ? L"BUTTON" : L"STATIC", widen(board::caption(c)).c_str(), style, 0, 0, 0, 0,
                            window_, reinterpret_cast<HMENU>(INT_PTR(kControlIdBase + int(c.id))), instance, nullptr);
        if (!control)
            return false;
        controls_[std::size_t(c.id)] = control;
        makeAccessible(control, accessInfo(c, view_[c.id]));
    }
    // The outlines and frames lie under the controls inside them.
    for (ControlId under :
         {ControlId::ComputerBorder, ControlId::PlayerBorder, ControlId::ComputerFrame, ControlId::PlayerFrame})
        SetWindowPos(controls_[std::size_t(under)], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // The news a reader speaks; it shows nothing.
    news_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 0, 0, 0, 0, window_,
                            reinterpret_cast<HMENU>(INT_PTR(kNewsId)), instance, nullptr);
    if (!news_)
        return false;
    makeAccessible(news_, {});
    makeLiveRegion(news_);
    return true;
}

// Sizes the window from the layout and places every control for dpi_, which must be up to date
// before the call. Of `suggested` only the position is used; null leaves the window where it is.
void MainWindow::layOut(const RECT *suggested)
{
    const board::MainWindowLayout &layout = board::mainWindow();
    RECT frame{0, 0, twipsAt(layout.clientWidth, dpi_), twipsAt(layout.clientHeight, dpi_)};
    adjustForDpi(frame, kStyle, true, WS_EX_CONTROLPARENT, dpi_);
    if (suggested)
        SetWindowPos(window_, nullptr, suggested->left, suggested->top, frame.right - frame.left,
                     frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A long menu bar may take two rows at some widths: the client area keeps its height.
    RECT client;
    GetClientRect(window_, &client);
    // If the layout asks for 600 pixels and a second menu row leaves 580, missing is 20 and the
    // outer height grows by 20. A negative value shrinks the window in the same way.
    const int missing = twipsAt(layout.clientHeight, dpi_) - (client.bottom - client.top);
    if (missing != 0) {
        RECT outer;
        GetWindowRect(window_, &outer);
        SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top + missing,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (const board::Control &c : layout.controls) {
        const RECT r = twipsRect(c.place, dpi_);
        const HWND control = controls_[std::size_t(c.id)];
        SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(c.font, dpi_)), FALSE);
    }
    InvalidateRect(window_, nullptr, TRUE);
}

// Centres in the work area, which leaves out the taskbar. In an area from 0 to 1920 a window 800
// wide starts at 560. One 1100 high in an area from 0 to 1040 would start at -30; the maximum
// makes that 0, so the title bar stays on the screen.
void MainWindow::centreOnScreen()
{
    RECT outer;
    GetWindowRect(window_, &outer);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT &area = monitor.rcWork;
    const int w = outer.right - outer.left, h = outer.bottom - outer.top;
    const int x = std::max(area.left, (area.left + area.right - w) / 2);
    const int y = std::max(area.top, (area.top + area.bottom - h) / 2);
    SetWindowPos(window_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::setIcon()
{
    const int frame = top_.tick();
    SendMessageW(window_, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(topIcon(frame, metricAt(SM_CXSMICON, dpi_))));
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(topIcon(frame, metricAt(SM_CXICON, dpi_))));
}

// ---- Drawing -----------------------------------------------------------------

void MainWindow::draw(const DRAWITEMSTRUCT &item)
{
    if (item.CtlID == UINT(kNewsId)) {
        fill(item.hDC, item.rcItem, rgb(board::mainWindow().background));
        return;
    }
    const ControlId id = ControlId(int(item.CtlID) - kControlIdBase);
    if (int(id) < 0 || int(id) >= board::kControlCount)
        return;
    const board::Control &c = board::control(id);
    const board::ControlState &state = view_[id];
    const HFONT font = fontFor(c.font, dpi_);
    const COLORREF text = rgb(c.text);
    const COLORREF face = rgb(board::background(c, state));
    const RECT r = item.rcItem;
    if (isKey(c.kind)) {
        drawKey(item, widen(board::caption(c)), board::background(c, state), font, dpi_);
        return;
    }

    BufferedPaint paint(item.hDC, r);
    const HDC dc = paint.dc();
    // Labels are transparent: what lies under them (the window, an outline or a frame's
    // line) shows through, so each first paints that, in the window's coordinates.
    RECT place;
    GetWindowRect(item.hwndItem, &place);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT *>(&place), 2);
    POINT origin;
    GetViewportOrgEx(dc, &origin);
    SetViewportOrgEx(dc, origin.x - place.left, origin.y - place.top, nullptr);
    fill(dc, place, rgb(board::mainWindow().background));
    for (ControlId under :
         {ControlId::ComputerBorder, ControlId::PlayerBorder, ControlId::ComputerFrame, ControlId::PlayerFrame})
        drawUnder(dc, board::control(under), view_[under]);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    if (c.kind == Kind::Display)
        fill(dc, r, face);
    const int line = scaled(1, dpi_);
    // Row k of the numbers stands beside line k of the panel: one pitch, one top.
    auto pitch = [&] {
        const HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        return int(metrics.tmHeight);
    };
    switch (c.kind) {
    case Kind::Outline:
    case Kind::Frame:
        break;  // drawn as what lies under
    case Kind::RowNumbers: {
        outline(dc, r, text, line);
        const int step = pitch();
        const std::wstring numbers = widen(state.text);
        int row = 0;
        std::size_t at = 0;
        while (at < numbers.size()) {
            const std::size_t start = numbers.find_first_not_of(L' ', at);
            if (start == std::wstring::npos)
                break;
            const std::size_t end = std::min(numbers.find(L' ', start), numbers.size());
            const int top = line + row * step;
            drawText(dc, std::wstring_view(numbers).substr(start, end - start),
                     {r.left, top, r.right - 2 * line, top + step}, font, text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
            ++row;
            at = end;
        }
        break;
    }
    case Kind::Panel: {
        const int step = pitch();
        int top = line;
        for (const std::string &history : state.lines) {
            if (top >= r.bottom)
                break;
            drawText(dc, widen(history), {r.left, top, r.right, top + step}, font, text,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
            top += step;
        }
        break;
    }
    case Kind::Title:
        drawText(dc, widen(state.text), r, font, text, DT_CENTER | DT_TOP | DT_SINGLELINE);
        break;
    case Kind::Display:
        outline(dc, r, text, line);
        drawText(dc, widen(state.text), r, font, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        break;
    case Kind::Status:
        drawText(dc, widen(state.text), r, font, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
        break;
    default:
        break;
    }
}

// An outline or a frame, in the window's coordinates.
void MainWindow::drawUnder(HDC dc, const board::Control &c, const board::ControlState &state) const
{
    // Called from the drawing of every control that is not a key, so it must work from the layout
    // and the state alone and use window coordinates, never those of the control being painted.
    const RECT r = twipsRect(c.place, dpi_);
    const int line = scaled(1, dpi_);
    if (c.kind == Kind::Outline) {
        outline(dc, r, rgb(c.text), scaled(2, dpi_));
        return;
    }
    // The caption on the frame's top line, the line broken around it.
    const HFONT font = fontFor(c.font, dpi_);
    const std::wstring caption = widen(state.text);
    const TextBox box = textBox(dc, caption, font);
    const SIZE size = box.size;
    // The frame's top line runs 6 pixels (at 100 %) below the top of its place, so that it meets
    // the caption rather than running above it.
    outline(dc, {r.left, r.top + scaled(6, dpi_), r.right, r.bottom}, rgb(board::colours::kFrameLine), line);
    // At 96 dpi, with the frame's left at 10 and a caption 50 wide, the gap runs from 16 to 68 and
    // the caption's box from 17 to 67. The gap is filled after the outline and before the text, or
    // the line would run through the caption. box.left moves the pen right, so ink that starts
    // left of it stays inside the box.
    const int x = r.left + scaled(6, dpi_);
    fill(dc, {x, r.top, x + size.cx + 2 * line, r.top + size.cy}, rgb(board::mainWindow().background));
    drawText(dc, caption, {x + line + box.left, r.top, x + line + size.cx, r.top + size.cy}, font, rgb(c.text),
             DT_LEFT | DT_TOP | DT_SINGLELINE);
}

// ---- board::Screen -----------------------------------------------------------

void MainWindow::refresh(const board::View &view, const board::Changes &changed, ControlId focus)
{
    if (ended_)
        return;
    // Stored before anything is invalidated or enabled, because the repaints that follow read
    // view_.
    view_ = view;
    // In the board's order, so that a reader hears of the changes in that order; keys
    // go on here and off after the focus has moved.
    std::vector<HWND> goingOff;
    for (const board::Change &change : changed) {
        const board::Control &c = board::control(change.id);
        const HWND control = controls_[std::size_t(change.id)];
        const board::ControlState &state = view[change.id];
        // Switching on or off leaves text and accessible state alone, so it skips the rest of the
        // loop.
        if (change.what == board::Property::Enabled) {
            if (state.enabled)
                EnableWindow(control, TRUE);
            else
                goingOff.push_back(control);
            continue;
        }
        // The window's own text is kept in step with the view, and set only when it differs. The
        // buffer holds 511 characters, so a longer text compares as different and is set again.
        const std::wstring text = windowText(c, state);
        wchar_t current[512] = {};
        GetWindowTextW(control, current, 512);
        if (text != current)
            SetWindowTextW(control, text.c_str());
        updateAccessible(control, accessInfo(c, state));
        InvalidateRect(control, nullptr, FALSE);
    }
    if (focus != ControlId::None)
        SetFocus(controls_[std::size_t(focus)]);
    // SetFocus delivers its messages before it returns, so the state is looked up again here
    // instead of being taken for granted.
    for (HWND control : goingOff)
        if (!view[controlOf(window_, control)].enabled)
            EnableWindow(control, FALSE);
    // A disabled key loses the focus to nobody: the window keeps it, so Enter still
    // reaches the board.
    if (!GetFocus() && GetActiveWindow() == window_)
        SetFocus(window_);
}

// None also when the focus is on the main window itself or in another window.
ControlId MainWindow::focusedControl() const
{
    return controlOf(window_, GetFocus());
}

// The qualified name calls the free function; a plain call would find this method. news_ goes when
// the main window does, hence the test.
void MainWindow::announce(const std::string &news)
{
    if (!ended_)
        win32::announce(news_, widen(news));
}

void MainWindow::beep()
{
    MessageBeep(MB_OK);
}

void MainWindow::openWindow(const board::WindowModel &model)
{
    if (ended_)
        return;
    if (model.form == board::WindowForm::Message) {
        // Told as the box opens: MessageBoxW runs its own modal loop from the moment it
        // is shown, so there is no later moment of ours before the player closes it.
        if (!model.news.empty())
            announce(model.news);
        // Shown from the event loop, once the board has finished the step that asked
        // for it; each its own model, should a second come before the first is shown.
        messages_.push_back(model);
        PostMessageW(window_, kShowMessage, 0, 0);
        return;
    }
    HWND &open = windows_[std::size_t(model.id)];
    if (open && IsWindow(open)) {
        SetForegroundWindow(open);
        return;
    }
    // Owned by the window it is asked from, while that is open: Windows gives that one
    // the focus back when this one closes.
    HWND owner = window_;
    if (model.over) {
        const HWND over = windows_[std::size_t(*model.over)];
        if (over && IsWindow(over))
            owner = over;
    }
    open = win32::openWindow(owner, model, [this](board::Intent intent) {
        if (!ended_)
            board_.act(intent);
    });
    // The window is shown, in front and focused by now (it is activated before
    // openWindow returns), so the news comes after what a reader says of it.
    if (open && !model.news.empty())
        announce(model.news);
}

void MainWindow::closeWindow(board::WindowId id)
{
    HWND &open = windows_[std::size_t(id)];
    if (open && IsWindow(open))
        DestroyWindow(open);
    open = nullptr;
}

void MainWindow::runWhenShown(std::function<void()> step)
{
    // Paints what is invalid now, synchronously; a posted message comes after it.
    RedrawWindow(window_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // GDI collects drawing calls in batches; this sends them off, so the step does not start with
    // drawing still held back.
    GdiFlush();
    steps_.push_back(std::move(step));
    PostMessageW(window_, kRunStep, 0, 0);
}

// As runWhenShown, but without painting first. Both use one queue, so tasks and steps run in the
// order in which they were added.
void MainWindow::later(std::function<void()> task)
{
    steps_.push_back(std::move(task));
    PostMessageW(window_, kRunStep, 0, 0);
}

void MainWindow::quit()
{
    if (ended_)
        return;
    // Set before DestroyWindow, which sends messages while it runs: a refresh or announcement set
    // off by them must no longer touch the controls. A second call of quit returns at the top.
    ended_ = true;
    steps_.clear();
    // Every window closes with it: the small windows are owned by the main window.
    DestroyWindow(window_);
}

// ---- Input -------------------------------------------------------------------

bool MainWindow::preview(const MSG &message)
{
    const bool repeat = isHeldKeyRepeat(message);
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
        return false;
    if (!window_)
        return false;
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    board::Key key = readKey(message.wParam, message.lParam);
    key.autoRepeat = repeat;
    if (root == window_)
        return mainKey(message, key);
    // A held key is one press in every window.
    if (board::isRepeatThatActs(key))
        return true;
    return smallWindowKey(root, message);
}

bool MainWindow::mainKey(const MSG &message, const board::Key &key)
{
    // Alt and the menu's letters, F10: the menu's own.
    if (message.message == WM_SYSKEYDOWN && (GetKeyState(VK_MENU) & 0x8000))
        return false;
    if (board_.key(key) == board::KeyResult::Swallow)
        return true;
    if (ended_)
        return true;
    // Tab: the toolkit's own move, as a dialog manager would make it (Enter the board
    // has taken above).
    if (message.wParam != VK_TAB)
        return false;
    const bool back = GetKeyState(VK_SHIFT) & 0x8000;
    HWND from = GetFocus();
    if (GetParent(from) != window_)
        from = nullptr;
    if (const HWND next = GetNextDlgTabItem(window_, from, back ? TRUE : FALSE))
        SetFocus(next);
    return true;
}

// A click on a control or a menu item: what the layout table says it sends.
void MainWindow::command(int id)
{
    if (id >= kControlIdBase && id < kControlIdBase + board::kControlCount) {
        const board::Intent click = board::control(ControlId(id - kControlIdBase)).click;
        if (click.action != board::Action::None)
            board_.act(click);
        return;
    }
    const int row = id - kMenuIdBase;
    const auto items = board::menu();
    if (row >= 0 && row < int(items.size()) && items[std::size_t(row)].action != board::Action::None)
        board_.act({items[std::size_t(row)].action});
}

// ---- The window procedure ----------------------------------------------------

LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The first message that carries the pointer given to CreateWindowExW. Later creation messages
    // arrive before that call returns and already need window_ and the stored pointer.
    if (message == WM_NCCREATE) {
        auto *self = static_cast<MainWindow *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto *self = reinterpret_cast<MainWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Windows sends WM_GETMINMAXINFO before WM_NCCREATE, when no object is attached yet.
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->handle(window, message, wParam, lParam);
}

LRESULT MainWindow::handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window, &client);
        fill(reinterpret_cast<HDC>(wParam), client, rgb(board::mainWindow().background));
        return 1;
    }
    case WM_DRAWITEM:
        draw(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
    case WM_COMMAND:
        // A quick second click on an owner-drawn key comes as a double click.
        if (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == BN_DOUBLECLICKED || lParam == 0)
            command(LOWORD(wParam));
        return 0;
    case WM_TIMER:
        if (wParam == kIconTimer)
            setIcon();
        return 0;
    case kRunStep:
        if (!steps_.empty()) {
            std::function<void()> step = std::move(steps_.front());
            steps_.pop_front();
            step();
        }
        return 0;
    case kShowMessage: {
        if (messages_.empty())
            return 0;
        const board::WindowModel model = std::move(messages_.front());
        messages_.pop_front();
        // The system's own box: the model's text and its one key, which every way of
        // closing the box presses (MessageBoxW answers IDOK to Escape and the title bar).
        std::wstring text;
        board::Intent ok{};
        for (const board::WindowPart &part : model.parts) {
            if (part.kind == board::PartKind::Label)
                text = widen(part.text);
            else if (part.kind == board::PartKind::Key)
                ok = part.intent;
        }
        MessageBoxW(window_, text.c_str(), widen(model.caption).c_str(), MB_OK);
        if (!ended_ && ok.action != board::Action::None)
            board_.act(ok);
        return 0;
    }
    case WM_ACTIVATE:
        // The focus comes back to the key that had it when the window is active again.
        if (LOWORD(wParam) == WA_INACTIVE) {
            savedFocus_ = GetFocus();
        } else if (savedFocus_ && IsWindow(savedFocus_) && GetParent(savedFocus_) == window_
                   && IsWindowEnabled(savedFocus_)) {
            SetFocus(savedFocus_);
            return 0;
        }
        break;
    case WM_DPICHANGED:
        dpi_ = HIWORD(wParam);
        layOut(reinterpret_cast<const RECT *>(lParam));
        return 0;
    case WM_CLOSE:
        board_.act({board::Action::Exit});
        return 0;
    case WM_DESTROY:
        KillTimer(window_, kIconTimer);
        ended_ = true;
        window_ = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace tarvik::win32
