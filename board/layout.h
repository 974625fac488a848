#pragma once
// The layout of every window: each control's kind, object name, caption, place and
// size in twips, colours and font. Every front end builds its windows from these
// tables and the tests read them, so a place or a colour is written down once.
// The object names are the classic form's control names; they appear here only.

#include "board/input.h"
#include "board/texts.h"
#include "gameflow/frontend.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarvik::board {

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(const Colour &, const Colour &) = default;
};

enum class Face { Sans, Serif };

// Sizes in pixels at 100 %: 8.25 pt is 11 px, 9.75 pt 13 px, 15 pt 20 px, 18 pt 24 px.
struct Font {
    Face face = Face::Sans;
    int pixelSize = 11;
    bool bold = false;
    friend constexpr bool operator==(const Font &, const Font &) = default;
};

// Twips, 15 to the pixel at 100 %.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Rounded to the nearest pixel: 3738 twips are 249 px, 4494 are 300.
constexpr int twipsToPixels(int twips)
{
    return (2 * twips + 15) / 30;
}

// ---- The main window ---------------------------------------------------------

// clang-format off
// Every control of the main window, in the order the window builds them (and the
// order of the layout table).
enum class ControlId : int {
    ComputerBorder,
    ComputerRows,
    ComputerPanel,
    ComputerTitle,
    PlayerBorder,
    PlayerRows,
    PlayerPanel,
    PlayerTitle,
    ComputerFrame,
    ComputerDisplay,
    PlayerFrame,
    EntryDisplay,
    Plus4, Minus4,
    Plus3, Minus3,
    Plus2, Minus2,
    Plus1, Minus1,
    Plus0, Minus0,
    ConfirmSigns,
    Digit7, Digit8, Digit9,
    Digit4, Digit5, Digit6,
    Digit1, Digit2, Digit3,
    Digit0,
    Delete,
    ClearAll,
    ConfirmNumber,
    Status,
    Count,
    None = Count,
};
// clang-format on

inline constexpr int kControlCount = int(ControlId::Count);

ControlId digitKey(int digit);  // 0..9
ControlId plusKey(int count);   // 0..4
ControlId minusKey(int count);  // 0..4

enum class Kind {
    Outline,     // a two-pixel rectangle in the text colour
    RowNumbers,  // the numbers 1..10, one a row, right-aligned in a single border
    Panel,       // history lines, one a row, in the text colour
    Title,       // a caption centred at the top
    Frame,       // a frame with its caption on its top line
    Display,     // one number, centred, in a single border
    DigitKey,    // index: the digit; marked while used in the entry
    PlusKey,     // index: the count of plus signs; marked while selected
    MinusKey,    // index: the count of minus signs; marked while selected
    Key,         // a plain key: C, CA, Confirm Number, Confirm Signs
    Status,      // one line of text
};

enum class Side { Computer, Player };

struct Control {
    ControlId id;
    std::string_view name;  // object name
    Kind kind;
    int index;  // the digit or the count of signs of a key, else 0
    Side side;
    ControlId parent;  // the frame it lies in, or None for the client area
    TextId caption;
    TextId accessibleName;  // None: the caption, or composed (sign keys)
    Rect place;             // twips, within the client area
    Colour text;
    Colour background;  // a key's face, a display's background while inactive
    Colour lit;         // a key's face while marked, a display's while active
    Font font;
    Intent click;  // what a click on it sends; Action::None: it takes no click
};

struct MainWindowLayout {
    std::string_view name;  // object name
    TextId caption;
    int clientWidth, clientHeight;      // twips
    Colour background;                  // of the client area
    std::span<const Control> controls;  // indexed by ControlId
};

const MainWindowLayout &mainWindow();
const Control &control(ControlId id);

// The caption a front end shows: "7", "3 +", "Confirm Number".
std::string caption(const Control &control);
// The name a screen reader gives the control: "3 plus signs", "Delete last digit".
std::string accessibleName(const Control &control);
// What a reader adds while a key is marked: "used", "selected"; empty for others.
std::string_view markedWord(const Control &control);

struct MenuItem {
    std::string_view name;  // object name
    TextId caption;         // with its access letter
    Action action;          // what choosing it sends; Action::None: a menu that opens
    int level;              // 0: on the bar; 1: in the menu above it
};
std::span<const MenuItem> menu();

// The colours of the main window.
namespace colours {
inline constexpr Colour kDigitNormal{0xC0, 0xC0, 0xFF};
inline constexpr Colour kDigitUsed{0x80, 0x80, 0xFF};
inline constexpr Colour kSignNormal{0xFF, 0xC0, 0xC0};
inline constexpr Colour kSignSelected{0xFF, 0x80, 0x80};
inline constexpr Colour kDisplayActive{0xE0, 0xE0, 0xE0};
inline constexpr Colour kDisplayInactive{0xC0, 0xC0, 0xC0};
inline constexpr Colour kComputerText{0x80, 0x00, 0x00};
inline constexpr Colour kComputerCaption{0xC0, 0x00, 0x00};
inline constexpr Colour kPlayerText{0x00, 0x00, 0x80};
inline constexpr Colour kFrameLine{0xA0, 0xA0, 0xA0};
inline constexpr Colour kWindow{0xEF, 0xEF, 0xEF};  // the standard window face
inline constexpr Colour kWindowText{0x00, 0x00, 0x00};
inline constexpr Colour kDisabledText{0x80, 0x80, 0x80};      // a key's caption while it is off
inline constexpr Colour kKeyBorder{0x80, 0x80, 0x80};         // a key's border while it is off
inline constexpr Colour kKeyBorderEnabled{0x40, 0x40, 0x40};  // ... and while it is on
}  // namespace colours

namespace fonts {
inline constexpr Font kNormal{Face::Sans, 11, false};
inline constexpr Font kKey{Face::Sans, 13, true};
inline constexpr Font kDisplay{Face::Sans, 24, true};
}  // namespace fonts

// The colour of the focus rectangle on a key of face `face`: black or white,
// whichever stands out more from it (by the contrast ratio of relative luminances).
Colour focusRing(Colour face);

// ---- The other windows -------------------------------------------------------

enum class DialogKind {
    Label,    // plain text, top left; word-wrapped where `wrap` says so
    Picture,  // a picture, centred on black
    Yes,      // the default key
    No,
    Ok,  // closes the window; the default and the cancel key
};

struct DialogControl {
    DialogKind kind;
    std::string_view name;     // object name
    TextId content;            // caption (None for a picture)
    std::string_view picture;  // file name under resources/pictures, for a picture
    TextId accessibleName;
    Rect place;     // twips; width and height 0: sized to its text
    Colour colour;  // a label's text, a key's face
    Font font;
    bool wrap = false;
    TextId tooltip = TextId::None;
};

struct DialogLayout {
    std::string_view name;          // object name
    TextId caption;                 // for the lost dialog: followed by the computer's number
    int clientWidth, clientHeight;  // twips
    bool fixedBorder;               // false: a sizable border and every title-bar button
    Colour background;
    Colour text;
    std::span<const DialogControl> controls;
};

const DialogLayout &outcomeDialog(gameflow::Outcome outcome);
const DialogLayout &aboutBox();

// A message box: titled with the program's name, the text and an OK key.
struct MessageLayout {
    TextId caption;
    TextId ok;
    Font font;
};
const MessageLayout &messageBox();

// The help window: a dark blue picture of text in a white, sunken frame; the whole
// client area scrolls once the window is shrunk to a small screen. Places of the
// text inside the picture are in pixels.
struct HelpSection {
    std::string_view name;
    TextId heading;
    TextId body;
    int x, y, width, height;  // pixels, within the picture
};

struct HelpLayout {
    std::string_view name;  // object name
    TextId caption;
    int clientWidth, clientHeight;  // twips
    std::string_view frameName;     // the frame's object name
    Rect frame;                     // twips
    TextId frameAccessibleName;
    int pictureWidth, pictureHeight;  // pixels, inside the frame's 2 px border
    Colour frameBackground;
    Colour pictureBackground;
    Colour text;
    Colour heading;
    TextId title;
    int titleX, titleY, titleWidth, titleHeight;  // pixels
    Font titleFont;
    Font bodyFont;
    std::span<const HelpSection> sections;
};
const HelpLayout &helpWindow();

}  // namespace tarvik::board
