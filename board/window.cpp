/*
 * Builds complete window models from layout tables and catalogue texts, so that a front end has
 * only to draw them. The outcome and About windows go through one shared table reader and then
 * adjust its result; the message and Help windows are put together by hand. Each call returns a
 * fresh model by value and keeps nothing here between calls. Focus order and default key are
 * indices into the model's parts, so whoever reorders, inserts or removes parts must keep those
 * indices in step. Help bodies are first parsed from markup into styled runs, then flattened again
 * for the screen reader.
 */
#include "board/window.h"

#include <algorithm>

namespace tarvik::board {

namespace {

// Copies the catalogue's text, so the model owns its strings and does not depend on the view it
// was given.
std::string words(TextId id)
{
    return std::string(text(id));
}

// The window's id travels in the intent as a plain int, which tells the receiver which window to
// close.
Intent closeIntent(WindowId id)
{
    return {Action::CloseWindow, int(id)};
}

// A dialog from its layout table: the parts in the table's order, which is the
// order they are seen in, top to bottom and left to right.
WindowModel dialogFromLayout(WindowId id, const DialogLayout &layout, std::string caption)
{
    WindowModel model;
    model.id = id;
    model.form = WindowForm::Dialog;
    model.name = std::string(layout.name);
    // The caption is copied here before the next line moves it away; swapped, the accessible name
    // would be taken from a moved-from string.
    model.accessibleName = caption;
    model.caption = std::move(caption);
    model.clientWidth = layout.clientWidth;
    model.clientHeight = layout.clientHeight;
    model.fixedSize = layout.fixedBorder;
    model.background = layout.background;
    model.text = layout.text;
    for (const DialogControl &c : layout.controls) {
        WindowPart part;
        part.name = std::string(c.name);
        part.text = words(c.content);
        // A control without an accessible name of its own is read by its visible content.
        part.accessibleName = words(c.accessibleName != TextId::None ? c.accessibleName : c.content);
        part.picture = std::string(c.picture);
        part.place = c.place;
        part.wrap = c.wrap;
        part.colour = c.colour;
        part.font = c.font;
        part.tooltip = words(c.tooltip);
        switch (c.kind) {
        case DialogKind::Label:
            part.kind = PartKind::Label;
            // A reader reads a dialog's labels as it opens, but passes over one of
            // fewer than three words as noise ("Play again?"): such a label's name
            // says a little more.
            if (c.accessibleName == TextId::PlayAgain)
                part.accessibleName = words(TextId::PlayAgainName);
            break;
        case DialogKind::Picture:
            part.kind = PartKind::Picture;
            break;
        case DialogKind::Yes:
            part.kind = PartKind::Key;
            part.intent = {Action::Yes};
            break;
        case DialogKind::No:
            part.kind = PartKind::Key;
            part.intent = {Action::No};
            break;
        case DialogKind::Ok:
            part.kind = PartKind::Key;
            part.intent = closeIntent(id);
            break;
        }
        // The index is taken before the part is appended, so the current size is the place the
        // part is about to get. With a picture, a label and then two keys, the focus order becomes
        // 2, 3.
        if (part.kind == PartKind::Key)
            model.focusOrder.push_back(int(model.parts.size()));
        model.parts.push_back(std::move(part));
    }
    // The first key in the table is the one Enter presses. A layout without keys keeps -1, and the
    // check also keeps front() off an empty vector.
    if (!model.focusOrder.empty())
        model.defaultKey = model.focusOrder.front();
    return model;
}

}  // namespace

WindowModel outcomeWindow(gameflow::Outcome outcome, std::string_view computerNumber)
{
    const DialogLayout &layout = outcomeDialog(outcome);
    // The lost caption takes the number where its language puts it.
    std::string caption =
        outcome == gameflow::Outcome::Lost ? fill(layout.caption, {computerNumber}) : words(layout.caption);
    // An outcome other than Lost or Won gets the draw window's id.
    const WindowId id = outcome == gameflow::Outcome::Lost  ? WindowId::Lost
                        : outcome == gameflow::Outcome::Won ? WindowId::Won
                                                            : WindowId::Draw;
    WindowModel model = dialogFromLayout(id, layout, std::move(caption));
    // No cancel key: a stray Escape must not take YES away. Closed from the title
    // bar, the dialog asks nothing more.
    model.escape.reset();
    model.closed.reset();
    return model;
}

// Any id but RepeatedNumber gets the name and text of the inconsistent answers, while the model's
// id and its intents carry the id passed in.
WindowModel messageWindow(WindowId message)
{
    const MessageLayout &layout = messageBox();
    WindowModel model;
    model.id = message;
    model.form = WindowForm::Message;
    model.name = message == WindowId::RepeatedNumber ? "repeatedNumber" : "inconsistentAnswers";
    model.caption = words(layout.caption);
    model.accessibleName = model.caption;
    model.modal = true;
    model.font = layout.font;
    model.background = colours::kWindow;
    model.text = colours::kWindowText;

    WindowPart label;
    label.kind = PartKind::Label;
    label.name = "messageText";
    // The catalogue keeps the classic CR LF between lines; a window wants LF alone.
    const std::string_view catalogued =
        text(message == WindowId::RepeatedNumber ? TextId::RepeatedNumber : TextId::InconsistentAnswers);
    // Only a CR directly before an LF is dropped: "a", CR, LF, "b" becomes "a", LF, "b", while a
    // lone CR stays. The bounds test comes before the look at the next character, so a CR at the
    // very end is not read past.
    for (std::size_t i = 0; i < catalogued.size(); ++i)
        if (!(catalogued[i] == '\r' && i + 1 < catalogued.size() && catalogued[i + 1] == '\n'))
            label.text += catalogued[i];
    label.accessibleName = label.text;
    label.font = layout.font;
    label.colour = colours::kWindowText;

    WindowPart ok;
    ok.kind = PartKind::Key;
    ok.name = "ok";
    ok.text = words(layout.ok);
    ok.accessibleName = withoutMnemonic(ok.text);
    ok.font = layout.font;
    ok.colour = colours::kWindow;
    ok.intent = closeIntent(message);

    // The label is part 0 and the key part 1; the focus order and default key below rely on this
    // order.
    model.parts = {label, ok};
    model.focusOrder = {1};
    model.defaultKey = 1;
    // Escape sends the same intent as the key, a request to close. The closed intent differs
    // because it is sent when the window has already gone.
    model.escape = closeIntent(message);
    model.closed = Intent{Action::WindowClosed, int(message)};
    return model;
}

WindowModel helpWindowModel()
{
    const HelpLayout &layout = helpWindow();
    WindowModel model;
    model.id = WindowId::Help;
    model.form = WindowForm::Page;
    model.name = std::string(layout.name);
    model.caption = words(layout.caption);
    model.accessibleName = model.caption;
    model.clientWidth = layout.clientWidth;
    model.clientHeight = layout.clientHeight;
    model.placement = Placement::CentredOnScreen;
    model.scrollsWhenTooBig = true;
    model.background = colours::kWindow;
    model.text = layout.text;
    model.page = {std::string(layout.frameName),
                  words(layout.frameAccessibleName),
                  layout.frame,
                  layout.pictureWidth,
                  layout.pictureHeight,
                  layout.frameBackground,
                  layout.pictureBackground,
                  layout.text,
                  layout.heading,
                  layout.titleFont,
                  layout.bodyFont};

    WindowPart title;
    title.kind = PartKind::Title;
    title.name = "helpTitle";
    title.text = words(layout.title);
    title.accessibleName = title.text;
    title.place = {layout.titleX, layout.titleY, layout.titleWidth, layout.titleHeight};
    title.colour = layout.heading;
    title.font = layout.titleFont;
    model.parts.push_back(std::move(title));

    // The page reads down its left column, then down its right one.
    std::vector<const HelpSection *> order;
    // Pointers into the layout's own table are sorted, so the sections are neither copied nor
    // rearranged there.
    for (const HelpSection &s : layout.sections)
        order.push_back(&s);
    // Columns are told apart by exact x, so sections meant for one column must share it to the
    // unit. Sections at (10, 200), (300, 5) and (10, 20) are read as (10, 20), (10, 200), (300,
    // 5).
    std::stable_sort(order.begin(), order.end(), [](const HelpSection *a, const HelpSection *b) {
        return a->x != b->x ? a->x < b->x : a->y < b->y;
    });
    for (const HelpSection *s : order) {
        WindowPart section;
        section.kind = PartKind::Section;
        section.name = std::string(s->name);
        section.text = words(s->heading);
        section.paragraphs = paragraphs(text(s->body));
        // A reader moves from section to section by its heading, in the page's order,
        // and hears the section's paragraphs with it.
        section.accessibleName = section.text;
        // Needs the paragraphs parsed above, since the description is made from them.
        section.description = plainText(section.paragraphs);
        // The title already holds index 0, so the first section gets 1 and takes the focus when
        // the page opens.
        model.focusOrder.push_back(int(model.parts.size()));
        section.place = {s->x, s->y, s->width, s->height};
        section.colour = layout.text;
        section.font = layout.bodyFont;
        model.parts.push_back(std::move(section));
    }
    model.escape = closeIntent(WindowId::Help);
    return model;
}

WindowModel aboutWindow()
{
    WindowModel model = dialogFromLayout(WindowId::About, aboutBox(), words(aboutBox().caption));
    model.placement = Placement::CentredOnScreen;
    for (WindowPart &part : model.parts) {
        // A tooltip that names the address or tells of the picture is worth hearing;
        // the key's, which sends the mouse to the picture, is not.
        if (part.kind != PartKind::Key)
            part.description = part.tooltip;
    }
    model.escape = closeIntent(WindowId::About);
    return model;
}

// Each bar takes room from the other direction, so one can force the other. With a bar of 16, a
// full size of 800 by 600 in a room of 1000 by 590 gives 816 by 590 with a vertical bar alone; in
// a room of 810 by 590 the widened 816 no longer fits, and both bars appear at 810 by 590.
Fit fitToRoom(int fullWidth, int fullHeight, int roomWidth, int roomHeight, int scrollBar)
{
    Fit fit{fullWidth, fullHeight};
    if (fit.width > roomWidth) {
        fit.horizontalBar = true;
        fit.height += scrollBar;
    }
    if (fit.height > roomHeight) {
        fit.verticalBar = true;
        fit.width += scrollBar;
    }
    // The vertical bar may leave too little width for the whole picture after all.
    if (fit.width > roomWidth && !fit.horizontalBar) {
        // Reached only when the vertical bar is already present, so the height added here needs no
        // further check.
        fit.horizontalBar = true;
        fit.height += scrollBar;
    }
    fit.width = std::min(fit.width, roomWidth);
    fit.height = std::min(fit.height, roomHeight);
    return fit;
}

// One pass over the markup, with bold and italic as plain flags: a single closing tag ends the
// style however often it was opened, and a style carries on into the next paragraph until closed.
// Unknown tags, a closing p among them, vanish without effect.
std::vector<Paragraph> paragraphs(std::string_view markup)
{
    std::vector<Paragraph> out;
    bool bold = false, italic = false;
    // Starts a run only when a character arrives in a different style from the last, so tags with
    // no text between them leave no empty runs. "ab" with only the b in bold gives two runs. Text
    // before the first p tag opens a paragraph itself.
    auto add = [&](char c) {
        if (out.empty())
            out.emplace_back();
        Paragraph &p = out.back();
        if (p.empty() || p.back().bold != bold || p.back().italic != italic)
            p.push_back({{}, bold, italic});
        p.back().text += c;
    };
    for (std::size_t i = 0; i < markup.size();) {
        if (markup[i] == '<') {
            // Without a closing bracket the tag extends to the end of the markup; the index then
            // passes the size and the loop ends.
            const std::size_t end = std::min(markup.find('>', i), markup.size());
            const std::string_view tag = markup.substr(i + 1, end - i - 1);
            if (tag == "p")
                out.emplace_back();
            bold = tag == "b" ? true : tag == "/b" ? false : bold;
            italic = tag == "i" ? true : tag == "/i" ? false : italic;
            i = end + 1;
            continue;
        }
        if (markup[i] == '&') {
            const std::size_t end = markup.find(';', i);
            // An ampersand with no semicolon anywhere after it is ordinary text and falls through
            // to the plain add below.
            if (end != std::string_view::npos) {
                const std::string_view entity = markup.substr(i + 1, end - i - 1);
                add(entity == "gt" ? '>' : entity == "lt" ? '<' : '&');
                i = end + 1;
                continue;
            }
        }
        add(markup[i]);
        ++i;
    }
    // A p tag opens its paragraph before any text is seen, so two in a row, or one at the end,
    // leave empty paragraphs to remove.
    std::erase_if(out, [](const Paragraph &p) { return p.empty(); });
    return out;
}

// Paragraphs are separated by one newline, with none at the start or end: "ab" and "c" give "ab",
// newline, "c". Styles are lost, and an empty list gives an empty string.
std::string plainText(const std::vector<Paragraph> &paragraphs)
{
    std::string out;
    for (const Paragraph &p : paragraphs) {
        if (!out.empty())
            out += '\n';
        for (const TextRun &run : p)
            out += run.text;
    }
    return out;
}

}  // namespace tarvik::board
