#pragma once
// The small windows as data: the outcome dialogs, the message boxes, Help and About
// (and any window added later) are each one model the board fills in, with every
// text already composed. A front end builds any of them with one builder from the
// model alone, sends each key's intent back to the board, and decides nothing of
// what a key, Escape or Enter means.

#include "board/input.h"
#include "board/layout.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tarvik::board {

enum class WindowId { Lost, Won, Draw, RepeatedNumber, InconsistentAnswers, Help, About, Statistics, ResetStatistics };
// How many there are: a front end keeps its open windows in an array by id.
inline constexpr std::size_t kWindowCount = std::size_t(WindowId::ResetStatistics) + 1;

// How the window is put together; one builder handles every form.
enum class WindowForm {
    Dialog,   // parts placed in twips on the client area
    Message,  // the toolkit's own message box: one text and its keys
    Page,     // a page of text on a picture in a sunken frame (see WindowModel::page)
};

enum class PartKind {
    Label,    // plain text; sized to its text when the place has no width
    Picture,  // a picture from resources/pictures, centred on its ground colour
    Key,      // a push button that sends `intent`
    Title,    // a page's title line
    Section,  // a page's section: `text` is its heading, then its paragraphs
    Bar,      // a rectangle filled with `colour`: one bar of a chart, named for a reader
};

// A stretch of a paragraph in one style.
struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const TextRun &, const TextRun &) = default;
};
using Paragraph = std::vector<TextRun>;

struct WindowPart {
    PartKind kind = PartKind::Label;
    std::string name;                   // object name
    std::string text;                   // a label's or a key's caption, a section's heading, the title
    std::vector<Paragraph> paragraphs;  // a section's body
    std::string accessibleName;         // what a screen reader names it by; never empty
    std::string description;            // what a reader adds to the name; empty: nothing
    std::string tooltip;                // shown to the mouse only, never read as the description
    std::string picture;                // file name, for a picture
    Rect place;         // twips in a dialog; pixels within the picture in a page; 0 size: sized to its text
    bool wrap = false;  // a label's text wraps at its width
    Colour colour;      // a label's text, a key's face, a picture's ground
    Font font;
    Intent intent{};  // what a key sends
};

// Where the window opens.
enum class Placement {
    OverOwner,        // where the window system puts a window of the main window
    CentredOnScreen,  // centred on the available area of the owner's screen
};

// A page: its frame and picture, in the order of its parts (the title, then the
// sections in reading order).
struct PageLooks {
    std::string frameName;                    // object name of the frame
    std::string frameAccessibleName;          // the frame as a reader names it
    Rect frame;                               // twips
    int pictureWidth = 0, pictureHeight = 0;  // pixels, inside the frame's 2 px sunken border
    Colour frameBackground, pictureBackground, text, heading;
    Font titleFont, bodyFont;
};

struct WindowModel {
    WindowId id = WindowId::Lost;
    WindowForm form = WindowForm::Dialog;
    std::string name;                       // object name
    std::string caption;                    // the title bar, composed (the lost dialog's names the number)
    std::string accessibleName;             // the window as a reader names it
    int clientWidth = 0, clientHeight = 0;  // twips; for a message: none, the toolkit sizes it
    bool fixedSize = true;                  // false: a sizable border and every title-bar button
    bool modal = false;                     // the main window waits until it is closed
    // The window it is asked from, which owns it while open (else the main window
    // does): it gets the focus back when this one closes.
    std::optional<WindowId> over;
    Placement placement = Placement::OverOwner;
    // Larger than the room on its screen, the window shrinks to that room and its
    // whole client area scrolls; it keeps its full width (or height) where that still
    // fits beside a scroll bar. Every direction scrolls by keyboard too.
    bool scrollsWhenTooBig = false;
    Colour background, text;
    Font font;  // a message's text
    // In reading order, which is the visual order: a reader reads them so.
    std::vector<WindowPart> parts;
    // Indices into `parts`: the keys (or a page's sections) in the order Tab moves
    // through them; the first takes the focus as the window opens.
    std::vector<int> focusOrder;
    // Index into `parts` of the key that Enter presses while no key has the focus
    // (Enter presses the focused key); -1: none.
    int defaultKey = -1;
    // What Escape sends; none: Escape does nothing.
    std::optional<Intent> escape;
    // What the front end sends once the player has closed the window another way
    // (its title bar); none: nothing.
    std::optional<Intent> closed;
    // Spoken, as Screen::announce speaks it, once the window is active: a reader
    // turning to a new window drops or cuts off what it was told just before.
    std::string news;
    PageLooks page;  // for WindowForm::Page only
};

// How a window of the full size fits the room on its screen (all in pixels): it keeps
// its size where it fits; else it takes the room there is, with a scroll bar for each
// direction that no longer fits, and keeps its full width (or height) where that still
// fits beside the other direction's bar.
struct Fit {
    int width = 0, height = 0;
    bool horizontalBar = false, verticalBar = false;
    friend bool operator==(const Fit &, const Fit &) = default;
};
Fit fitToRoom(int fullWidth, int fullHeight, int roomWidth, int roomHeight, int scrollBar);

// The model of each window, its news empty; `computerNumber` names the computer's
// number in the lost dialog's caption.
WindowModel outcomeWindow(gameflow::Outcome outcome, std::string_view computerNumber);
WindowModel messageWindow(WindowId message);  // RepeatedNumber or InconsistentAnswers
WindowModel helpWindowModel();
WindowModel aboutWindow();

// A section body in the catalogue's small markup (<p>, <b>, <i>, &gt;, &lt;, &amp;)
// as paragraphs of runs.
std::vector<Paragraph> paragraphs(std::string_view markup);
// The parts' text in reading order, runs joined: what a reader of the page hears.
std::string plainText(const std::vector<Paragraph> &paragraphs);

}  // namespace tarvik::board
