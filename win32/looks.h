#pragma once
// What every window of the Windows program draws with: the layout's colours, fonts and
// twips turned into GDI's, at the window's DPI; the embedded fonts, icons and pictures.

#include "board/layout.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace tarvik::win32 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view wide);

COLORREF rgb(board::Colour colour);
// A key's face while it is held down.
COLORREF pressed(board::Colour colour);

// Pixels at 100 % scaled to `dpi`, and twips to device pixels (at 96 dpi exactly
// board::twipsToPixels).
int scaled(int pixels, UINT dpi);
int twipsAt(int twips, UINT dpi);
RECT twipsRect(const board::Rect &place, UINT dpi);

// The window's DPI (the system's before Windows 10, which cannot tell a monitor's).
UINT dpiOf(HWND window);
// AdjustWindowRectExForDpi where it exists.
void adjustForDpi(RECT &rect, DWORD style, bool menu, DWORD exStyle, UINT dpi);
// GetSystemMetricsForDpi where it exists (icon sizes, scroll-bar widths).
int metricAt(int index, UINT dpi);
// The DPI of the monitor that holds most of `window`, or of the primary one.
UINT monitorDpi(HMONITOR monitor);

// The program's own Liberation faces, from its resources, for this process only.
bool registerFonts();
// The layout's font at `dpi`, made once and kept for the program's lifetime.
HFONT fontFor(const board::Font &font, UINT dpi);
HFONT italicFont(const board::Font &font, UINT dpi);

// Frame 0 .. 17 of the spinning top at `size` pixels, or the program's icon (-1).
HICON topIcon(int frame, int size);

// A picture named by its file name in the layout ("wheelchair.png"), decoded once;
// premultiplied 32-bit, so on black it is blitted as it is.
struct Picture {
    HBITMAP bitmap = nullptr;
    int width = 0, height = 0;
};
Picture picture(std::string_view fileName);

void fill(HDC dc, const RECT &rect, COLORREF colour);
// A rectangle outline `width` pixels wide just inside `rect`.
void outline(HDC dc, const RECT &rect, COLORREF colour, int width);
// Text in `font` and `colour`, transparent, DrawText's `format`.
void drawText(HDC dc, std::wstring_view text, RECT rect, HFONT font, COLORREF colour, UINT format);
// DrawText's measure of one line: the advances, and the line's height.
SIZE textSize(HDC dc, std::wstring_view text, HFONT font);
// The box that holds all of the text's ink as drawText draws it, however the renderer
// hints it: at least textSize; `left` is how far the ink starts left of the pen.
struct TextBox {
    SIZE size{};
    int left = 0;
};
TextBox textBox(HDC dc, std::wstring_view text, HFONT font);
// A flat key: its face, a one-pixel border, the caption centred; a dotted focus
// rectangle inside the border while it has the focus; border and dots scaled with `dpi`.
void drawKey(const DRAWITEMSTRUCT &item, std::wstring_view caption, board::Colour face, HFONT font, UINT dpi);
// The picture centred in `rect` on black, scaled with the DPI.
void drawPicture(HDC dc, const RECT &rect, const Picture &picture, UINT dpi);

// GDI objects the windows made for a paint or for one window and have not deleted yet
// (the fonts, icons and pictures kept for the program's lifetime are not counted):
// back to what it was once a window is closed. Only GDI's own count covers every
// object, and Wine does not keep one.
int gdiObjectsHeld();

// Paints into an off-screen bitmap and copies it at the end, so nothing flickers; when
// there is no memory for the bitmap, straight into the target.
class BufferedPaint {
public:
    BufferedPaint(HDC target, const RECT &rect);
    ~BufferedPaint();
    BufferedPaint(const BufferedPaint &) = delete;
    BufferedPaint &operator=(const BufferedPaint &) = delete;
    HDC dc() const { return memory_; }

private:
    HDC target_;
    RECT rect_;
    HDC memory_;  // the target itself when no bitmap could be made
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

}  // namespace tarvik::win32
