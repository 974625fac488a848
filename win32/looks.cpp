/*
 * Turns the layout's colours, fonts, twips and picture names into GDI values and handles, and
 * paints with them. Each size is worked out from a DPI the caller passes in, so no current window
 * is remembered. Fonts, icons and pictures are made on first use and kept in maps inside their
 * functions; callers borrow those handles and must not delete them. registerFonts has to come
 * before text is measured or drawn, and COM must be running before the first picture call. The
 * maps and the counter gdiHeld have no lock, so all of this belongs to one thread.
 */
#include "win32/looks.h"

#include "win32/resource.h"

#include <wincodec.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <tuple>
#include <vector>

namespace tarvik::win32 {

std::wstring widen(std::string_view utf8)
{
    // The conversion call treats a length of 0 as an error, so empty text is answered here.
    if (utf8.empty())
        return {};
    // The first call only counts UTF-16 units, the second fills them in. With the length given,
    // the view needs no terminating null and none is counted: the two bytes of "é" give n = 1.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
    return out;
}

std::string narrow(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    // As in widen, count first and then convert. The last two arguments must be null for CP_UTF8,
    // or the call fails.
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
}

COLORREF rgb(board::Colour c)
{
    return RGB(c.r, c.g, c.b);
}

// Multiplies before dividing, because 100 / 115 alone is 0 in integers. The fraction is dropped:
// 255 becomes 221, and 0 stays 0.
COLORREF pressed(board::Colour c)
{
    // As a toolkit darkens a face by 115 %: every channel by the same factor.
    return RGB(c.r * 100 / 115, c.g * 100 / 115, c.b * 100 / 115);
}

// MulDiv rounds to the nearest pixel: a 1-pixel line stays 1 at 120 dpi (1.25) and becomes 2 at
// 144 dpi (1.5).
int scaled(int pixels, UINT dpi)
{
    return MulDiv(pixels, int(dpi), 96);
}

int twipsAt(int twips, UINT dpi)
{
    // A twip is 1/1440 inch, so this is twips * dpi / 1440 with half a pixel added, both doubled
    // to stay in integers. 15 twips at 144 dpi are 1.5 pixels: (4320 + 1440) / 2880 = 2. The 2LL
    // keeps the product in 64 bits.
    return int((2LL * twips * dpi + 1440) / 2880);
}

// Width and height are rounded on their own, not as the distance between rounded edges, so equal
// controls stay equal wherever they stand. The right edge can differ by a pixel from the rounded
// sum: at 96 dpi x = 10 and width = 10 twips give 1 + 1 = 2, though 20 twips alone give 1.
RECT twipsRect(const board::Rect &p, UINT dpi)
{
    const int x = twipsAt(p.x, dpi), y = twipsAt(p.y, dpi);
    return {x, y, x + twipsAt(p.width, dpi), y + twipsAt(p.height, dpi)};
}

UINT dpiOf(HWND window)
{
    using GetDpiForWindowFn = UINT(WINAPI *)(HWND);
    // Looked up once at run time: a direct import would keep the program from starting on a
    // Windows whose user32 lacks the function.
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    // A null window, or an answer of 0 for a handle that is no window, falls through to the
    // screen's DPI.
    if (getDpiForWindow && window)
        if (const UINT dpi = getDpiForWindow(window))
            return dpi;
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // The result is never 0, which metricAt relies on when it divides by it.
    return dpi > 0 ? UINT(dpi) : 96;
}

void adjustForDpi(RECT &rect, DWORD style, bool menu, DWORD exStyle, UINT dpi)
{
    using AdjustFn = BOOL(WINAPI *)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjust = reinterpret_cast<AdjustFn>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    // The older call takes no DPI and measures the frame at the system's.
    if (adjust)
        adjust(&rect, style, menu, exStyle, dpi);
    else
        AdjustWindowRectEx(&rect, style, menu, exStyle);
}

// Without the newer call the metric is scaled from the system's DPI to the one asked for: 32
// pixels on a 96 dpi system become 48 for 144 dpi.
int metricAt(int index, UINT dpi)
{
    using MetricsFn = int(WINAPI *)(int, UINT);
    static const auto metrics = reinterpret_cast<MetricsFn>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    if (metrics)
        return metrics(index, dpi);
    // Before Windows 10 the system's metrics are at the system's DPI.
    return MulDiv(GetSystemMetrics(index), int(dpi), int(dpiOf(nullptr)));
}

UINT monitorDpi(HMONITOR monitor)
{
    using MonitorDpiFn = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
    static const auto getDpiForMonitor = [] {
        // Unlike user32, this library may not be loaded yet. It is not freed, because the static
        // pointer leads into it for the rest of the run.
        const HMODULE shcore = LoadLibraryW(L"shcore.dll");
        return shcore ? reinterpret_cast<MonitorDpiFn>(
                   reinterpret_cast<void *>(GetProcAddress(shcore, "GetDpiForMonitor")))
                      : nullptr;
    }();
    UINT x = 0, y = 0;
    if (getDpiForMonitor && monitor && SUCCEEDED(getDpiForMonitor(monitor, 0 /* MDT_EFFECTIVE_DPI */, &x, &y)) && y)
        return y;
    return dpiOf(nullptr);
}

namespace {

// Counts the memory DCs and bitmaps alive for a paint: 2 for each BufferedPaint that got its
// bitmap, 1 inside drawPicture. Whoever adds a temporary object must raise and lower it in pairs.
int gdiHeld = 0;

// The pointer leads into the loaded program itself: read-only, valid while it runs, nothing to
// free. Callers must test the pointer and not the size, which can be set although loading failed.
std::pair<const void *, DWORD> resourceData(int id)
{
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!found)
        return {nullptr, 0};
    const HGLOBAL loaded = LoadResource(module, found);
    return {loaded ? LockResource(loaded) : nullptr, SizeofResource(module, found)};
}

// These names must match the family names inside the embedded fonts, or GDI's mapper picks another
// face. They must also fit lfFaceName, 32 characters with the null.
const wchar_t *faceName(board::Face face)
{
    return face == board::Face::Serif ? L"Liberation Serif" : L"Liberation Sans";
}

HFONT makeFont(const board::Font &font, bool italic, UINT dpi)
{
    using Key = std::tuple<int, int, bool, bool, UINT>;
    static std::map<Key, HFONT> made;
    const Key key{int(font.face), font.pixelSize, font.bold, italic, dpi};
    if (auto it = made.find(key); it != made.end())
        return it->second;
    LOGFONTW lf{};
    lf.lfHeight = -scaled(font.pixelSize, dpi);  // the em height, as a pixel size is
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = italic ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    // Grey anti-aliasing, the same on every screen: no colour fringes.
    lf.lfQuality = ANTIALIASED_QUALITY;
    wcscpy_s(lf.lfFaceName, faceName(font.face));
    const HFONT handle = CreateFontIndirectW(&lf);
    if (!handle)  // out of GDI objects: the system's face, and another try next time
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    made.emplace(key, handle);
    return handle;
}

}  // namespace

// Goes on after a failure, so one bad font does not cost the others; the result is true only when
// each of them was installed. The returned font handles are dropped, so the fonts stay until the
// process ends.
bool registerFonts()
{
    bool all = true;
    for (int id : {IDR_FONT_SANS, IDR_FONT_SANS_BOLD, IDR_FONT_SANS_ITALIC, IDR_FONT_SERIF_BOLD}) {
        const auto [data, size] = resourceData(id);
        DWORD installed = 0;
        if (!data || !AddFontMemResourceEx(const_cast<void *>(data), size, nullptr, &installed) || installed == 0)
            all = false;
    }
    return all;
}

HFONT fontFor(const board::Font &font, UINT dpi)
{
    return makeFont(font, false, dpi);
}

HFONT italicFont(const board::Font &font, UINT dpi)
{
    return makeFont(font, true, dpi);
}

HICON topIcon(int frame, int size)
{
    using Key = std::pair<int, int>;
    // Windows does not copy an icon given by WM_SETICON, so these handles have to outlive the
    // windows that show them.
    static std::map<Key, HICON> loaded;
    if (auto it = loaded.find({frame, size}); it != loaded.end())
        return it->second;
    // Frame 3 is resource IDI_TOP_FIRST + 3, so the frames' ids must be consecutive. The upper end
    // of the range is not checked here.
    const int id = frame < 0 ? IDI_PROGRAM : IDI_TOP_FIRST + frame;
    const auto icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    if (!icon)  // the system's own icon rather than none; another try next time
        return LoadIconW(nullptr, MAKEINTRESOURCEW(32512) /* IDI_APPLICATION */);
    loaded.emplace(Key{frame, size}, icon);
    return icon;
}

Picture picture(std::string_view fileName)
{
    // The transparent comparison std::less<> lets a string_view be looked up without building a
    // string.
    static std::map<std::string, Picture, std::less<>> decoded;
    if (auto it = decoded.find(fileName); it != decoded.end())
        return it->second;
    static const std::pair<std::string_view, int> ids[] = {
        {"wheelchair.png", IDR_PICTURE_WHEELCHAIR},
        {"cartoonface.png", IDR_PICTURE_CARTOONFACE},
        {"handshake.png", IDR_PICTURE_HANDSHAKE},
        {"photograph.png", IDR_PICTURE_PHOTOGRAPH},
    };
    // An unlisted name keeps id 0, for which resourceData is to find nothing, and so ends as an
    // empty picture.
    int id = 0;
    for (const auto &[name, resource] : ids)
        if (name == fileName)
            id = resource;
    Picture result;
    const auto [data, size] = resourceData(id);
    IWICImagingFactory *factory = nullptr;
    if (data
        && SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                      reinterpret_cast<void **>(&factory)))) {
        IWICStream *stream = nullptr;
        IWICBitmapDecoder *decoder = nullptr;
        IWICBitmapFrameDecode *frame = nullptr;
        IWICFormatConverter *converter = nullptr;
        UINT width = 0, height = 0;
        // Each step needs the one before it, and the chain stops at the first failure. Later
        // pointers then stay null, which the release loop below tests for.
        if (SUCCEEDED(factory->CreateStream(&stream))
            && SUCCEEDED(stream->InitializeFromMemory(static_cast<BYTE *>(const_cast<void *>(data)), size))
            && SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnLoad, &decoder))
            && SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(factory->CreateFormatConverter(&converter))
            && SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr,
                                               0, WICBitmapPaletteTypeCustom))
            && SUCCEEDED(converter->GetSize(&width, &height))) {
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof info.bmiHeader;
            info.bmiHeader.biWidth = LONG(width);
            info.bmiHeader.biHeight = -LONG(height);  // top row first
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            void *bits = nullptr;
            HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
            // Four bytes a pixel leave no padding at the end of a row: 10 by 5 pixels have a
            // stride of 40 and a buffer of 200 bytes. The pixels may be decoded only now, so the
            // WIC objects are released after this.
            if (bitmap
                && SUCCEEDED(
                    converter->CopyPixels(nullptr, width * 4, width * height * 4, static_cast<BYTE *>(bits)))) {
                result = {bitmap, int(width), int(height)};
            } else if (bitmap) {
                DeleteObject(bitmap);
            }
        }
        for (IUnknown *object : std::initializer_list<IUnknown *>{converter, frame, decoder, stream, factory})
            if (object)
                object->Release();
    }
    // A failure is kept too, as a picture with a null bitmap, and is not tried again. That is why
    // COM has to be running before the first call.
    decoded.emplace(std::string(fileName), result);
    return result;
}

// Opaque text output with no text paints the rectangle in the background colour, with no brush to
// make and delete. The DC's background colour stays changed afterwards.
void fill(HDC dc, const RECT &rect, COLORREF colour)
{
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void outline(HDC dc, const RECT &r, COLORREF colour, int width)
{
    fill(dc, {r.left, r.top, r.right, r.top + width}, colour);
    fill(dc, {r.left, r.bottom - width, r.right, r.bottom}, colour);
    fill(dc, {r.left, r.top, r.left + width, r.bottom}, colour);
    fill(dc, {r.right - width, r.top, r.right, r.bottom}, colour);
}

// The DC gets its old font back, but keeps the text colour and the transparent mode. DT_NOPREFIX
// makes an ampersand print as itself instead of underlining the next letter.
void drawText(HDC dc, std::wstring_view text, RECT rect, HFONT font, COLORREF colour, UINT format)
{
    const HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextW(dc, text.data(), int(text.size()), &rect, format | DT_NOPREFIX);
    SelectObject(dc, old);
}

SIZE textSize(HDC dc, std::wstring_view text, HFONT font)
{
    const HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, 0, 0};
    // DT_CALCRECT draws nothing and grows the empty rectangle to the text's size.
    DrawTextW(dc, text.data(), int(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    return {r.right - r.left, r.bottom - r.top};
}

TextBox textBox(HDC dc, std::wstring_view text, HFONT font)
{
    const SIZE extent = textSize(dc, text, font);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // DrawText's measure is the font's plain advances, but a renderer may draw a size
    // in black and white where the font asks for it, hinted, with other advances and
    // wider glyphs (Wine draws "By The Tarvik developers" in 11 px serif bold 6 px wider
    // than it measures). Follow the pen through the glyphs as each kind of rendering
    // places them and keep the box that holds the ink of all of them.
    int left = 0, right = int(extent.cx);
    // Each entry is a fraction and then a whole part, so {0, 1} is 1.0 and the glyphs are neither
    // turned nor scaled.
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    for (UINT kind : {UINT(GGO_METRICS), UINT(GGO_GRAY8_BITMAP), UINT(GGO_BITMAP)}) {
        int pen = 0;
        for (const wchar_t c : text) {
            GLYPHMETRICS glyph{};
            // With no buffer the call only fills in the metrics. A glyph that cannot be measured
            // is left out and does not move the pen.
            if (GetGlyphOutlineW(dc, c, kind, &glyph, 0, nullptr, &identity) == GDI_ERROR)
                continue;
            if (c != L' ') {  // a space has no ink, whatever its box says
                left = std::min(left, pen + int(glyph.gmptGlyphOrigin.x));
                // With the pen at 20, an origin of 1 and a box 7 wide, the ink ends at 28. The pen
                // moves on by the cell's advance, which may be more or less than that.
                right = std::max(right, pen + int(glyph.gmptGlyphOrigin.x) + int(glyph.gmBlackBoxX));
            }
            pen += glyph.gmCellIncX;
        }
        right = std::max(right, pen);
    }
    right += int(metrics.tmOverhang);  // what a made-up bold or italic adds
    SelectObject(dc, old);
    // Ink from -1 to 63 gives a width of 64 and a left of 1: a caller who starts the pen 1 pixel
    // further right gets all of it inside the box, as drawUnder does.
    return {{right - left, extent.cy}, -left};
}

void drawKey(const DRAWITEMSTRUCT &item, std::wstring_view caption, board::Colour colour, HFONT font, UINT dpi)
{
    using namespace board::colours;
    const RECT r = item.rcItem;
    // Drawing goes on in the item's own coordinates. The finished key reaches the screen when
    // paint is destroyed at the end of the function.
    BufferedPaint paint(item.hDC, r);
    const HDC dc = paint.dc();
    const bool down = item.itemState & ODS_SELECTED;
    const bool off = item.itemState & ODS_DISABLED;
    // A disabled key shows no focus, even if Windows still reports it.
    const bool focused = (item.itemState & ODS_FOCUS) && !off;
    fill(dc, r, down ? pressed(colour) : rgb(colour));
    const int border = scaled(1, dpi);
    outline(dc, r, focused ? RGB(0, 0, 0) : rgb(off ? kKeyBorder : kKeyBorderEnabled), border);
    drawText(dc, caption, r, font, rgb(off ? kDisabledText : kWindowText), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (focused) {
        // Dotted, two pixels wide just inside the border, so on every face it reads as
        // the focus and never as a colour.
        const COLORREF ring = rgb(board::focusRing(colour));
        const int in = border, dot = scaled(2, dpi);
        // A dot and a gap of the same length take turns, and the last dot is cut at the border. At
        // 96 dpi on a key 19 wide the dots start at 1, 5, 9, 13 and 17, and the last covers one
        // pixel instead of two.
        for (int x = r.left + in; x < r.right - in; x += 2 * dot) {
            fill(dc, {x, r.top + in, std::min(x + dot, int(r.right - in)), r.top + in + dot}, ring);
            fill(dc, {x, r.bottom - in - dot, std::min(x + dot, int(r.right - in)), r.bottom - in}, ring);
        }
        for (int y = r.top + in; y < r.bottom - in; y += 2 * dot) {
            fill(dc, {r.left + in, y, r.left + in + dot, std::min(y + dot, int(r.bottom - in))}, ring);
            fill(dc, {r.right - in - dot, y, r.right - in, std::min(y + dot, int(r.bottom - in))}, ring);
        }
    }
}

void drawPicture(HDC dc, const RECT &rect, const Picture &pic, UINT dpi)
{
    fill(dc, rect, RGB(0, 0, 0));
    if (!pic.bitmap)
        return;
    const int w = scaled(pic.width, dpi), h = scaled(pic.height, dpi);
    // A picture larger than the rectangle gets a negative offset and sticks out evenly on both
    // sides.
    const int x = (rect.left + rect.right - w) / 2, y = (rect.top + rect.bottom - h) / 2;
    const HDC source = CreateCompatibleDC(dc);
    if (!source)
        return;  // the black ground alone
    ++gdiHeld;
    const HGDIOBJ old = SelectObject(source, pic.bitmap);
    SetStretchBltMode(dc, HALFTONE);
    // HALFTONE requires the brush origin to be set again after the mode, or the brush pattern can
    // be misaligned.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, x, y, w, h, source, 0, 0, pic.width, pic.height, SRCCOPY);
    // The cached bitmap must leave this DC before the next paint: a bitmap can be selected into
    // only one DC at a time.
    SelectObject(source, old);
    DeleteDC(source);
    --gdiHeld;
}

int gdiObjectsHeld()
{
    return gdiHeld;
}

// memory_ starts as the target and bitmap_ as null. If either object cannot be made, dc()
// therefore hands out the target itself and the destructor has nothing to copy.
BufferedPaint::BufferedPaint(HDC target, const RECT &rect) : target_(target), rect_(rect), memory_(target)
{
    const HDC memory = CreateCompatibleDC(target);
    // Made to match the target, not the new memory DC, which starts out monochrome and would give
    // a black and white bitmap.
    const HBITMAP bitmap =
        memory ? CreateCompatibleBitmap(target, rect.right - rect.left, rect.bottom - rect.top) : nullptr;
    if (!bitmap) {
        if (memory)
            DeleteDC(memory);
        return;  // painted in place: it may flicker, but it is painted
    }
    gdiHeld += 2;
    memory_ = memory;
    bitmap_ = bitmap;
    old_ = SelectObject(memory_, bitmap_);
    // Shifts the origin so that callers keep the target's coordinates: with rect.left = 30, x = 30
    // lands in column 0 of the bitmap. Code that moves the viewport must start from this origin
    // and put it back.
    SetViewportOrgEx(memory_, -rect.left, -rect.top, nullptr);
}

// The target DC must still be valid here, so the object has to go out of scope before that DC is
// released.
BufferedPaint::~BufferedPaint()
{
    if (!bitmap_)
        return;
    // With the shift undone, 0, 0 in the copy below is the bitmap's own corner.
    SetViewportOrgEx(memory_, 0, 0, nullptr);
    BitBlt(target_, rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top, memory_, 0, 0, SRCCOPY);
    // The old bitmap goes back first, because GDI does not delete a bitmap that is still selected
    // into a DC.
    SelectObject(memory_, old_);
    DeleteObject(bitmap_);
    DeleteDC(memory_);
    gdiHeld -= 2;
}

}  // namespace tarvik::win32
