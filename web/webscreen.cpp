/*
 * Carries out what the board asks of its screen by calling the page's script, with structured data
 * sent as JSON text. The constructor sends the whole main window once; after that refresh() sends
 * only the changed properties, while a further window goes out in one piece through windowJson().
 * Work put off by the board waits in steps_ until the page calls tarvik_run_step, which reaches
 * runStep(). quit() sets ended_, and from then on drawing, news, beeps and windows no longer reach
 * the page and no step runs.
 */
#include "web/webscreen.h"

#include "board/language.h"
#include "board/translation.h"
#include "web/json.h"

#include <emscripten.h>

#include <algorithm>

// The page's script (web/page.js) defines globalThis.tarvikPage before the program starts.
// clang-format off
EM_JS(void, pageBuild, (const char *layout), { tarvikPage.build(JSON.parse(UTF8ToString(layout))); });
// The pointer is good only during the call, since callers pass the c_str() of a temporary.
// UTF8ToString copies the text into a script string at once, so the page may keep what it gets.
EM_JS(void, pageRefresh, (const char *changes, int focus), {
    tarvikPage.refresh(JSON.parse(UTF8ToString(changes)), focus);
});
EM_JS(int, pageFocused, (), { return tarvikPage.focusedControl(); });
EM_JS(void, pageAnnounce, (const char *news), { tarvikPage.announce(UTF8ToString(news)); });
EM_JS(void, pageBeep, (), { tarvikPage.beep(); });
EM_JS(void, pageOpenWindow, (const char *model), { tarvikPage.openWindow(JSON.parse(UTF8ToString(model))); });
EM_JS(void, pageCloseWindow, (int id), { tarvikPage.closeWindow(id); });
// This and pageLater tell the page that one more step is queued. runStep() takes a single step per
// call, so the page has to call tarvik_run_step once for each of these requests or steps stay
// behind.
EM_JS(void, pageWhenShown, (), { tarvikPage.runWhenShown(); });
EM_JS(void, pageLater, (), { tarvikPage.later(); });
EM_JS(void, pageQuit, (), { tarvikPage.quit(); });
// clang-format on

namespace tarvik::web {

using board::Control;
using board::ControlId;
using board::Kind;

namespace {

std::string colour(board::Colour c)
{
    // Seven characters and the closing zero fill the buffer exactly: red 255, green 128, blue 0
    // gives "#ff8000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

std::string font(const board::Font &f)
{
    return Json()
        .add("face", f.face == board::Face::Serif ? "serif" : "sans")
        .add("size", f.pixelSize)
        .add("bold", f.bold)
        .text();
}

std::string rect(const board::Rect &r)
{
    return Json()
        .add("x", board::twipsToPixels(r.x))
        .add("y", board::twipsToPixels(r.y))
        .add("width", board::twipsToPixels(r.width))
        .add("height", board::twipsToPixels(r.height))
        .text();
}

std::string intent(const board::Intent &i)
{
    // The same two numbers tarvik_act takes, so the page can hand an intent back without knowing
    // what it means.
    return Json().add("action", int(i.action)).add("value", i.value).text();
}

const char *kindName(Kind kind)
{
    // The four kinds of key share one name: the page draws them alike, and what sets them apart
    // reaches it through the other fields, such as the click intent.
    switch (kind) {
    case Kind::Outline:
        return "outline";
    case Kind::RowNumbers:
        return "rows";
    case Kind::Panel:
        return "panel";
    case Kind::Title:
        return "title";
    case Kind::Frame:
        return "frame";
    case Kind::Display:
        return "display";
    case Kind::DigitKey:
    case Kind::PlusKey:
    case Kind::MinusKey:
    case Kind::Key:
        return "key";
    case Kind::Status:
        return "status";
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so a
    // compiler can warn when a new Kind lacks its case.
    return "status";
}

const char *partKindName(board::PartKind kind)
{
    switch (kind) {
    case board::PartKind::Label:
        return "label";
    case board::PartKind::Picture:
        return "picture";
    case board::PartKind::Key:
        return "key";
    case board::PartKind::Title:
        return "title";
    case board::PartKind::Section:
        return "section";
    case board::PartKind::Bar:
        return "bar";
    }
    return "label";
}

const char *formName(board::WindowForm form)
{
    switch (form) {
    case board::WindowForm::Dialog:
        return "dialog";
    case board::WindowForm::Message:
        return "message";
    case board::WindowForm::Page:
        return "page";
    }
    return "dialog";
}

// A key's face while it is held down: darker by 115 %, as the desktop's keys are.
board::Colour pressed(board::Colour c)
{
    // The products are worked out as int, so they do not overflow a byte. 230 gives 23000 / 115 =
    // 200; 255 gives 221, the fraction dropped.
    return {std::uint8_t(c.r * 100 / 115), std::uint8_t(c.g * 100 / 115), std::uint8_t(c.b * 100 / 115)};
}

// The face of a key or display in its state, and the focus ring that stands out on it.
Json &face(Json &json, const Control &c, const board::ControlState &state)
{
    // The pressed and ring colours are derived from this background, not from the control's fixed
    // one, so the three are sent together whenever the state changes.
    const board::Colour background = board::background(c, state);
    return json.add("face", colour(background))
        .add("pressed", colour(pressed(background)))
        .add("ring", colour(board::focusRing(background)));
}

// The page's language as a tag: "de", "pt-BR"; English when no translation is in use.
std::string language()
{
    const board::Language *used = board::currentLanguage();
    std::string tag = used ? std::string(used->code) : "en";
    // Translation codes may join language and region with an underscore, as in "pt_BR"; a language
    // tag takes a hyphen.
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

}  // namespace

std::string mainWindowJson()
{
    const board::MainWindowLayout &layout = board::mainWindow();
    std::vector<std::string> controls;
    for (const Control &c : layout.controls) {
        Json json;
        // Ids are the enumerators' numbers, the same that refresh() sends and focusedControl()
        // reads back. A parent of -1 means none; real ids start at 0.
        json.add("id", int(c.id))
            .add("name", c.name)
            .add("kind", kindName(c.kind))
            .add("parent", c.parent == ControlId::None ? -1 : int(c.parent))
            .raw("place", rect(c.place))
            .add("text", colour(c.text))
            .add("background", colour(c.background))
            .raw("font", font(c.font))
            .add("accessibleName", board::accessibleName(c))
            .add("markedWord", board::markedWord(c))
            .raw("click", intent(c.click));
        // A default state gives the look before any change. refresh() later sends the same three
        // fields through the same helper, so the page can treat both alike.
        face(json, c, board::ControlState{});
        controls.push_back(json.text());
    }
    std::vector<std::string> menu;
    for (const board::MenuItem &item : board::menu())
        menu.push_back(Json()
                           .add("name", item.name)
                           .add("caption", board::text(item.caption))
                           .add("action", int(item.action))
                           .add("level", item.level)
                           .text());
    using namespace board::colours;
    // Enumerators go out as numbers under "keyKinds" and "noAction", so the script can look up
    // what to pass to tarvik_key and tarvik_act. Renumbering an enum then needs no change in the
    // script, but renaming a field here does.
    return Json()
        .add("name", layout.name)
        .add("caption", board::text(layout.caption))
        .add("width", board::twipsToPixels(layout.clientWidth))
        .add("height", board::twipsToPixels(layout.clientHeight))
        .add("background", colour(layout.background))
        .add("frameLine", colour(kFrameLine))
        .add("keyBorder", colour(kKeyBorderEnabled))
        .add("keyBorderOff", colour(kKeyBorder))
        .add("keyText", colour(kWindowText))
        .add("keyTextOff", colour(kDisabledText))
        .add("closingTitle", board::text(board::TextId::ProgramName))
        .add("closingNew", board::text(board::TextId::MenuNew))
        .raw("keyKinds", Json()
                             .add("KeypadDigit", int(board::KeyKind::KeypadDigit))
                             .add("KeypadDecimal", int(board::KeyKind::KeypadDecimal))
                             .add("KeypadPlus", int(board::KeyKind::KeypadPlus))
                             .add("KeypadMinus", int(board::KeyKind::KeypadMinus))
                             .add("MainRowDigit", int(board::KeyKind::MainRowDigit))
                             .add("Enter", int(board::KeyKind::Enter))
                             .add("Space", int(board::KeyKind::Space))
                             .add("Other", int(board::KeyKind::Other))
                             .text())
        .add("noAction", int(board::Action::None))
        .add("language", language())
        .raw("controls", array(controls))
        .raw("menu", array(menu))
        .text();
}

std::string windowJson(const board::WindowModel &w)
{
    std::vector<std::string> parts;
    for (const board::WindowPart &p : w.parts) {
        std::vector<std::string> paragraphs;
        for (const board::Paragraph &paragraph : p.paragraphs) {
            std::vector<std::string> runs;
            for (const board::TextRun &run : paragraph)
                runs.push_back(Json().add("text", run.text).add("bold", run.bold).add("italic", run.italic).text());
            // Each paragraph becomes an array of its runs, so "paragraphs" is an array of arrays,
            // and a paragraph without runs is sent as [].
            paragraphs.push_back(array(runs));
        }
        // A page's parts are placed in pixels within its picture, a dialog's in twips.
        const board::Rect place =
            w.form == board::WindowForm::Page
                ? board::Rect{p.place.x * 15, p.place.y * 15, p.place.width * 15, p.place.height * 15}
                : p.place;
        // rect() converts twips to pixels, so a page's pixel places were first multiplied by 15:
        // an x of 40 goes in as 600 twips and comes out as 40 again.
        parts.push_back(Json()
                            .add("kind", partKindName(p.kind))
                            .add("name", p.name)
                            .add("text", p.text)
                            .raw("paragraphs", array(paragraphs))
                            .add("accessibleName", p.accessibleName)
                            .add("description", p.description)
                            .add("tooltip", p.tooltip)
                            .add("picture", p.picture)
                            .raw("place", rect(place))
                            .add("wrap", p.wrap)
                            .add("colour", colour(p.colour))
                            .add("pressed", colour(pressed(p.colour)))
                            .add("ring", colour(board::focusRing(p.colour)))
                            .raw("font", font(p.font))
                            .raw("intent", intent(p.intent))
                            .text());
    }
    std::vector<std::string> focusOrder;
    // Sent as bare numbers, not strings; array() joins them as they are.
    for (int index : w.focusOrder)
        focusOrder.push_back(std::to_string(index));
    const board::PageLooks &page = w.page;
    Json json;
    // An absent escape or closed intent is written as a bare null through raw(); add() would put
    // it in quotes and make it a string.
    json.add("id", int(w.id))
        .add("form", formName(w.form))
        .add("name", w.name)
        .add("caption", w.caption)
        .add("accessibleName", w.accessibleName)
        .add("width", board::twipsToPixels(w.clientWidth))
        .add("height", board::twipsToPixels(w.clientHeight))
        .add("modal", w.modal)
        .add("centred", w.placement == board::Placement::CentredOnScreen)
        .add("scrolls", w.scrollsWhenTooBig)
        .add("background", colour(w.background))
        .add("text", colour(w.text))
        .raw("font", font(w.font))
        .raw("parts", array(parts))
        .raw("focusOrder", array(focusOrder))
        .add("defaultKey", w.defaultKey)
        .raw("escape", w.escape ? intent(*w.escape) : "null")
        .raw("closed", w.closed ? intent(*w.closed) : "null")
        .add("news", w.news);
    // Only the Page form carries a "page" object; for the other forms the field is left out
    // altogether.
    if (w.form == board::WindowForm::Page)
        json.raw("page", Json()
                             .add("frameName", page.frameName)
                             .add("frameAccessibleName", page.frameAccessibleName)
                             .raw("frame", rect(page.frame))
                             .add("pictureWidth", page.pictureWidth)
                             .add("pictureHeight", page.pictureHeight)
                             .add("frameBackground", colour(page.frameBackground))
                             .add("pictureBackground", colour(page.pictureBackground))
                             .add("text", colour(page.text))
                             .add("heading", colour(page.heading))
                             .raw("titleFont", font(page.titleFont))
                             .raw("bodyFont", font(page.bodyFont))
                             .text());
    return json.text();
}

WebScreen::WebScreen() : board_(*this)
{
    // The page must have its controls before the board starts, because whatever the board then
    // draws through refresh() names them by id.
    pageBuild(mainWindowJson().c_str());
    board_.start();
}

void WebScreen::refresh(const board::View &view, const board::Changes &changed, ControlId focus)
{
    if (ended_)
        return;
    // In the board's order, so that a reader hears of the changes in that order; the
    // page turns keys off only after the focus has moved.
    std::vector<std::string> changes;
    for (const board::Change &change : changed) {
        // The control holds what is fixed in the layout, the view what holds now; a face needs
        // both.
        const Control &c = board::control(change.id);
        const board::ControlState &state = view[change.id];
        Json json;
        json.add("id", int(change.id));
        switch (change.what) {
        case board::Property::Text:
            json.add("what", "text").add("text", state.text);
            break;
        case board::Property::Lines:
            json.add("what", "lines").raw("lines", stringArray(state.lines));
            break;
        case board::Property::Marked:
        case board::Property::Active:
            // Either property can alter the background, so both send the whole face. If both
            // changed, the page gets two entries with the same values, as both read the view's
            // present state.
            json.add("what", "face").add("marked", state.marked);
            face(json, c, state);
            break;
        case board::Property::Enabled:
            json.add("what", "enabled").add("enabled", state.enabled);
            break;
        }
        changes.push_back(json.text());
    }
    // Changes and focus travel in one call, which lets the page choose the order in which it
    // applies them. A focus of -1 means no control.
    pageRefresh(array(changes).c_str(), focus == ControlId::None ? -1 : int(focus));
}

ControlId WebScreen::focusedControl() const
{
    const int id = pageFocused();
    // The number comes from the script, so it is checked before the cast: -1, or anything from
    // kControlCount up, becomes None.
    return id >= 0 && id < board::kControlCount ? ControlId(id) : ControlId::None;
}

void WebScreen::announce(const std::string &news)
{
    if (!ended_)
        pageAnnounce(news.c_str());
}

void WebScreen::beep()
{
    if (!ended_)
        pageBeep();
}

void WebScreen::openWindow(const board::WindowModel &window)
{
    if (!ended_)
        pageOpenWindow(windowJson(window).c_str());
}

void WebScreen::closeWindow(board::WindowId id)
{
    if (!ended_)
        pageCloseWindow(int(id));
}

void WebScreen::runWhenShown(std::function<void()> step)
{
    // The page paints what the last refresh drew before the step runs.
    steps_.push_back(std::move(step));
    pageWhenShown();
}

void WebScreen::later(std::function<void()> task)
{
    // Shares the queue with runWhenShown(), so steps run in the order they were queued, whichever
    // of the two took them. The task is stored before the page is told, so it is there when the
    // page calls back.
    steps_.push_back(std::move(task));
    pageLater();
}

void WebScreen::runStep()
{
    if (steps_.empty() || ended_)
        return;
    // The step is moved out and removed before it runs, because it may change the queue itself: it
    // can queue further steps, or call quit(), which clears steps_. Run in place, it could be
    // destroyed while still at work.
    std::function<void()> step = std::move(steps_.front());
    steps_.pop_front();
    step();
}

void WebScreen::quit()
{
    if (ended_)
        return;
    // Set before the page is told, so that anything the board asks for during pageQuit() is
    // already dropped. The object itself lives on until tarvik_end or tarvik_start resets it, and
    // waiting steps are thrown away unrun.
    ended_ = true;
    steps_.clear();
    pageQuit();
}

}  // namespace tarvik::web
