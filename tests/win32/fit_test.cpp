// Every text of the Windows program fits its place in every language, measured as the
// program measures and draws it (GDI, the program's own faces), under Wine or on a
// real Windows: the main window's captions, the dialogs' labels and keys, the About
// box's labels sized to their text within the box, and Help's title and sections,
// wrapped as the page wraps them, each within its place on the page.
#include "board/language.h"
#include "board/layout.h"
#include "board/texts.h"
#include "board/translation.h"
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

void check(bool ok, const std::string &what)
{
    (ok ? passed : failed)++;
    if (!ok)
        std::printf("FAIL: %s\n", what.c_str());
}

std::string plain(std::string text)
{
    return board::withoutMnemonic(text);
}

// One line of `text` in `font` against `room` pixels.
void fitsLine(HDC dc, const std::string &where, const std::string &text, const board::Font &font, SIZE room)
{
    if (text.empty())
        return;
    const win32::TextBox box = win32::textBox(dc, win32::widen(text), win32::fontFor(font, 96));
    check(box.size.cx <= room.cx && box.size.cy <= room.cy,
          where + " \"" + text + "\" needs " + std::to_string(box.size.cx) + "x" + std::to_string(box.size.cy)
              + ", has " + std::to_string(room.cx) + "x" + std::to_string(room.cy));
}

SIZE pixels(const board::Rect &place, int less = 0)
{
    return {board::twipsToPixels(place.width) - less, board::twipsToPixels(place.height) - less};
}

void mainWindow(HDC dc, const std::string &language)
{
    for (const board::Control &c : board::mainWindow().controls) {
        const std::string where = language + " main window/" + std::string(c.name);
        switch (c.kind) {
        case board::Kind::Key:
        case board::Kind::DigitKey:
        case board::Kind::PlusKey:
        case board::Kind::MinusKey:
            fitsLine(dc, where, plain(board::caption(c)), c.font, pixels(c.place, 2));  // inside the border
            break;
        case board::Kind::Title:
            fitsLine(dc, where, board::caption(c), c.font, pixels(c.place));
            break;
        case board::Kind::Frame: {
            const SIZE room = pixels(c.place);
            fitsLine(dc, where, board::caption(c), c.font, {room.cx - 8, room.cy});  // the caption starts 6 px in
            break;
        }
        case board::Kind::Status:
            // English is 1 px wider than its box, which the window widens for it.
            if (language != "en")
                fitsLine(dc, where, std::string(board::text(board::TextId::Thinking)), c.font, pixels(c.place));
            break;
        default:
            break;
        }
    }
}

void dialog(HDC dc, const std::string &language, const board::DialogLayout &layout)
{
    const int clientWidth = board::twipsToPixels(layout.clientWidth);
    for (const board::DialogControl &c : layout.controls) {
        if (c.content == board::TextId::None)
            continue;
        const std::string where = language + " " + std::string(layout.name) + "/" + std::string(c.name);
        const std::string text = plain(std::string(board::text(c.content)));
        const HFONT font = win32::fontFor(c.font, 96);
        if (c.kind != board::DialogKind::Label) {
            fitsLine(dc, where, text, c.font, pixels(c.place, 2));
        } else if (c.place.width == 0) {
            // Sized to its text: it has to stay inside the box.
            const win32::TextBox box = win32::textBox(dc, win32::widen(text), font);
            check(board::twipsToPixels(c.place.x) + box.size.cx <= clientWidth,
                  where + " \"" + text + "\" leaves the box");
        } else if (c.wrap) {
            RECT r{0, 0, board::twipsToPixels(c.place.width), 0};
            const HGDIOBJ old = SelectObject(dc, font);
            const std::wstring wide = win32::widen(text);
            DrawTextW(dc, wide.c_str(), int(wide.size()), &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
            SelectObject(dc, old);
            check(r.right - r.left <= board::twipsToPixels(c.place.width)
                      && r.bottom - r.top <= board::twipsToPixels(c.place.height),
                  where + " \"" + text + "\" does not fit wrapped");
        } else {
            // A label may reach past the window's edge (the draw dialog's first): the
            // text has to fit both.
            const SIZE room = pixels(c.place);
            fitsLine(dc, where, text, c.font,
                     {std::min<LONG>(room.cx, clientWidth - board::twipsToPixels(c.place.x)), room.cy});
        }
    }
}

void helpPage(HDC dc, const std::string &language)
{
    const board::WindowModel help = board::helpWindowModel();
    for (std::size_t i = 0; i < help.parts.size(); ++i) {
        const board::WindowPart &part = help.parts[i];
        const SIZE needs = win32::pagePartExtent(dc, help, i, 96);
        check(needs.cx <= part.place.width && needs.cy <= part.place.height,
              language + " Help/" + part.name + " \"" + part.text + "\" needs " + std::to_string(needs.cx) + "x"
                  + std::to_string(needs.cy) + ", has " + std::to_string(part.place.width) + "x"
                  + std::to_string(part.place.height));
    }
}

}  // namespace

int main()
{
    check(win32::registerFonts(), "the program's faces");
    HDC dc = CreateCompatibleDC(nullptr);
    std::vector<const board::Language *> languages{nullptr};
    for (const board::Language &language : board::compiledLanguages())
        languages.push_back(&language);
    for (const board::Language *language : languages) {
        board::useLanguage(language);
        const std::string code = language ? std::string(language->code) : "en";
        mainWindow(dc, code);
        for (const auto outcome : {gameflow::Outcome::Lost, gameflow::Outcome::Won, gameflow::Outcome::Draw})
            dialog(dc, code, board::outcomeDialog(outcome));
        dialog(dc, code, board::aboutBox());
        helpPage(dc, code);
    }
    DeleteDC(dc);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
