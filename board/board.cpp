/*
 * Turns what the player does into calls on the game controller, and turns what the controller asks
 * for back into screen state. Clicks come in through act and keys through key; each runs as a pass
 * in which handlers edit view_ and note the changes, and the end of the outermost pass sends them
 * to the screen in one refresh. Text for a screen reader gathers in pending_ alongside and is
 * announced later, or handed to a dialog as it opens. While a step set by runWhenShown waits, the
 * keypads ignore input. start must run once before the first pass so that everything is drawn.
 */
#include "board/board.h"

#include "board/statistics.h"

#include "gameflow/entry.h"
#include "gameflow/gamestate.h"

#include <algorithm>

namespace tarvik::board {

using gameflow::Keypads;

// Keys take the lit colour from marked and displays from active; the other flag has no effect on a
// kind, and the remaining kinds keep their plain colour.
Colour background(const Control &c, const ControlState &state)
{
    switch (c.kind) {
    case Kind::DigitKey:
    case Kind::PlusKey:
    case Kind::MinusKey:
        return state.marked ? c.lit : c.background;
    case Kind::Display:
        return state.active ? c.lit : c.background;
    default:
        return c.background;
    }
}

// The marks are repeated, not counted: 2 plus and 1 minus give two plus marks and then one minus
// mark, and 0 with 0 leaves the signs part empty.
std::string historyLine(const gameflow::HistoryEntry &entry)
{
    std::string signs;
    for (int i = 0; i < entry.plus; ++i)
        signs += text(TextId::HistoryPlus);
    for (int i = 0; i < entry.minus; ++i)
        signs += text(TextId::HistoryMinus);
    return fill(TextId::HistoryLine, {entry.number, signs});
}

// Here the counts are worded, unlike in historyLine, and a zero count is left out: 2 plus and 0
// minus give the number, a joiner and the plus part alone. Only when both are zero does the text
// say so.
std::string spokenHistoryLine(const gameflow::HistoryEntry &entry)
{
    if (entry.plus == 0 && entry.minus == 0)
        return fill(TextId::NewsNoSigns, {entry.number});
    std::string spoken = entry.number;
    if (entry.plus > 0)
        spoken += std::string(text(TextId::NewsPartJoiner)) + plural(TextId::NewsPlus, entry.plus);
    if (entry.minus > 0)
        spoken += std::string(text(TextId::NewsPartJoiner)) + plural(TextId::NewsMinus, entry.minus);
    return spoken;
}

Board::Board(Screen &screen) : Board(screen, std::make_unique<gameflow::ClockRandom>(), nullptr) {}

// The random source stays the caller's; ownRandom_ is left null.
Board::Board(Screen &screen, gameflow::RandomSource &random) : Board(screen, nullptr, &random) {}

// One of own and random must be given. If both are, own is used; random is dereferenced without a
// test when own is null.
Board::Board(Screen &screen, std::unique_ptr<gameflow::RandomSource> own, gameflow::RandomSource *random)
    : screen_(screen), ownRandom_(std::move(own))
{
    gameflow::FrontEnd &frontEnd = *this;
    // The member is tested, not the parameter, because own has already been moved from and is null
    // here.
    controller_ = std::make_unique<gameflow::Controller>(frontEnd, ownRandom_ ? *ownRandom_ : *random);
    for (const Control &c : mainWindow().controls) {
        // Captions go straight into view_ with no change noted; start lists every property of
        // every control, which gets them drawn.
        ControlState &state = view_[c.id];
        if (c.kind == Kind::RowNumbers || c.kind == Kind::Title || c.kind == Kind::Frame || c.kind == Kind::Key
            || c.kind == Kind::DigitKey || c.kind == Kind::PlusKey || c.kind == Kind::MinusKey)
            state.text = caption(c);
    }
}

Board::~Board() = default;

void Board::start()
{
    // This puts the state in order before it is drawn. The changes it notes are dropped, as the
    // full list below covers them. No game starts here.
    clearWindow();
    // The first refresh draws everything.
    changed_.clear();
    for (int i = 0; i < kControlCount; ++i)
        for (Property what : {Property::Text, Property::Lines, Property::Marked, Property::Active, Property::Enabled})
            changed_.push_back({ControlId(i), what});
    flushScreen();
}

// ---- Entry points ------------------------------------------------------------

template <typename Body>
void Board::pass(Body &&body)
{
    // Passes can nest, for instance when the screen reports a closed window while an intent is
    // still being dispatched. Only the outermost one, back at depth 0, refreshes the screen, so a
    // half-made state is not drawn by the inner one.
    ++depth_;
    body();
    --depth_;
    if (depth_ == 0)
        endOfPass();
}

void Board::endOfPass()
{
    // The refresh goes first, so that news is asked for only when the screen already shows what it
    // tells.
    flushScreen();
    scheduleNews();
}

void Board::scheduleNews()
{
    // One callback at a time is enough, since it tells all that is pending when it runs. News
    // added meanwhile joins the same message.
    if (pending_.empty() || newsScheduled_)
        return;
    newsScheduled_ = true;
    screen_.later([this] {
        // Cleared before anything else, so that news held back for a pending step can be scheduled
        // again at the end of that step's pass.
        newsScheduled_ = false;
        // The computer's thinking ends in the next news; what comes before waits
        // for it (the step asks again when it has run).
        if (!stepPending_)
            tellPending();
    });
}

void Board::flushScreen()
{
    if (changed_.empty() && focus_ == ControlId::None)
        return;
    // Both are taken out and reset before refresh is called. Should the refresh lead back into the
    // board, new changes land in an empty list and the focus request is not made twice.
    const Changes changed = std::move(changed_);
    const ControlId focus = focus_;
    changed_.clear();
    focus_ = ControlId::None;
    screen_.refresh(view_, changed, focus);
}

void Board::act(Intent intent)
{
    // Once Exit or No has been chosen, intents are dropped, including those that windows send as
    // they close.
    if (ending_)
        return;
    pass([&] { dispatch(intent); });
}

void Board::dispatch(Intent intent)
{
    // Must run inside a pass, or its changes wait for the next one. act opens one; pressEnter is
    // already in one.
    switch (intent.action) {
    case Action::None:
        break;
    case Action::Digit:
        digitClicked(intent.value);
        break;
    case Action::Delete:
        deleteClicked();
        break;
    case Action::ClearAll:
        clearAllClicked();
        break;
    case Action::ConfirmNumber:
        confirmNumberClicked();
        break;
    case Action::PlusKey:
        plusClicked(intent.value);
        break;
    case Action::MinusKey:
        minusClicked(intent.value);
        break;
    case Action::ConfirmSigns:
        confirmSignsClicked();
        break;
    case Action::NewGame:
        controller_->startgame();
        break;
    case Action::Yes:
        controller_->playAgain();
        closeOutcomes();
        break;
    case Action::Exit:
    case Action::No:
        // Set before quit, so that whatever quitting sets off finds the board already closed to
        // input.
        ending_ = true;
        screen_.quit();
        break;
    case Action::Help:
        openWindow(helpWindowModel());
        break;
    case Action::About:
        openWindow(aboutWindow());
        break;
    case Action::CloseWindow:
        // A close asked for by the program needs both calls: the screen removes the window, then
        // the game hears of it. WindowClosed reports a window already gone, so it needs the second
        // only.
        screen_.closeWindow(WindowId(intent.value));
        windowClosed(WindowId(intent.value));
        break;
    case Action::WindowClosed:
        windowClosed(WindowId(intent.value));
        break;
    case Action::Statistics:
        openStatistics();
        break;
    case Action::ResetStatistics:
        if (recorder_)
            openWindow(resetStatisticsWindow());
        break;
    case Action::ConfirmReset:
        // The question is closed first, because resetStatistics opens the statistics window again.
        screen_.closeWindow(WindowId::ResetStatistics);
        resetStatistics();
        break;
    }
}

void Board::pressEnter()
{
    // Enter presses the focused key, as a click would ...
    const ControlId focused = screen_.focusedControl();
    if (focused != ControlId::None && control(focused).click.action != Action::None) {
        // A focused key that is disabled still uses up the Enter: nothing is confirmed in its
        // place. Only a control without a click action falls through to the confirm below.
        if (view_[focused].enabled)
            dispatch(control(focused).click);
        return;
    }
    // ... and, with no key focused, confirms what the keyboard is driving.
    if (!stepPending_ && digitKeypadOn_)
        confirmNumberClicked();
    else if (!stepPending_ && signKeypadOn_)
        confirmSignsClicked();
}

KeyResult Board::key(const Key &key)
{
    // Tested before ending_, so a held key that acts is swallowed even while the program is
    // quitting.
    if (isRepeatThatActs(key))
        return KeyResult::Swallow;
    if (ending_)
        return KeyResult::PassOn;
    if (key.kind == KeyKind::Enter) {
        pass([&] { pressEnter(); });
        // The press has been dealt with by pressEnter; passed on, it could press the focused key a
        // second time.
        return KeyResult::Swallow;
    }
    pass([&] { keypadKey(key); });
    return KeyResult::PassOn;
}

void Board::openWindow(WindowModel window)
{
    screen_.openWindow(window);
}

void Board::closeOutcomes()
{
    // All three are closed without asking which is open, so closeWindow has to accept a window
    // that is not there.
    for (WindowId id : {WindowId::Lost, WindowId::Won, WindowId::Draw})
        screen_.closeWindow(id);
}

void Board::setRecorder(stats::Recorder *recorder)
{
    // The controller reports games to the recorder directly; the board keeps the pointer only for
    // the statistics windows. With null, the statistics actions do nothing.
    recorder_ = recorder;
    controller_->setObserver(recorder);
}

void Board::openStatistics()
{
    if (!recorder_)
        return;
    // A file that cannot be written is said here, with the path and why.
    // Opened afresh each time: the figures are those of now.
    screen_.closeWindow(WindowId::Statistics);
    // The note left by a reset is the default; a problem the recorder reports replaces it.
    std::string note = statisticsNote_;
    if (recorder_->problem())
        note = problemText(*recorder_->problem());
    openWindow(statisticsWindow(recorder_->summary(), note));
}

void Board::resetStatistics()
{
    if (!recorder_)
        return;
    const stats::MovedAside moved = recorder_->reset();
    if (moved.problem)
        statisticsNote_ = problemText(*moved.problem);
    else if (!moved.to.empty())
        statisticsNote_ = fill(TextId::StatisticsMovedAside, {stats::pathText(moved.to)});
    openStatistics();
    // The note belongs to this one opening. Left in place, it would show again the next time the
    // player opens the statistics.
    statisticsNote_.clear();
}

void Board::windowClosed(WindowId id)
{
    // Only these two messages hold something up in the game; closing any other window changes
    // nothing here.
    if (id == WindowId::RepeatedNumber || id == WindowId::InconsistentAnswers)
        messageClosed();
}

// ---- Control state -----------------------------------------------------------

ControlState &Board::edit(ControlId id, Property what)
{
    // Each control and property pair is noted once, however often it is edited. The refresh gets
    // view_ itself, so a text set to "1" and then "12" in one pass is one change showing "12".
    // Callers write through the returned reference.
    const Change change{id, what};
    if (std::find(changed_.begin(), changed_.end(), change) == changed_.end())
        changed_.push_back(change);
    return view_[id];
}

void Board::setText(ControlId id, std::string text)
{
    // An equal value notes nothing, so callers can set freely without causing a redraw. setMarked
    // and setEnabled work the same way.
    if (view_[id].text != text)
        edit(id, Property::Text).text = std::move(text);
}

void Board::setMarked(ControlId id, bool marked)
{
    if (view_[id].marked != marked)
        edit(id, Property::Marked).marked = marked;
}

void Board::setEnabled(ControlId id, bool enabled)
{
    if (view_[id].enabled != enabled)
        edit(id, Property::Enabled).enabled = enabled;
}

// ---- Window procedures -------------------------------------------------------

void Board::clearWindow()
{
    setText(ControlId::ComputerDisplay, {});
    setText(ControlId::EntryDisplay, {});
    for (ControlId panel : {ControlId::ComputerPanel, ControlId::PlayerPanel})
        if (!view_[panel].lines.empty())
            edit(panel, Property::Lines).lines.clear();
    unmarkDigits();
    // Besides darkening the sign keys, this leaves both keypads off, which is how setKeypads later
    // recognises a new game and moves the focus to Confirm Number.
    setKeypads(Keypads::Off);
}

void Board::switchKeypads()
{
    // Read before the keys are switched: the screen still has the old state until the refresh, so
    // this is where the player really is.
    const ControlId focused = screen_.focusedControl();
    const bool focusOnSignSide = focused != ControlId::None && control(focused).parent == ControlId::ComputerFrame;

    for (int digit = 0; digit < 10; ++digit)
        setEnabled(digitKey(digit), digitKeypadOn_);
    for (ControlId id : {ControlId::Delete, ControlId::ClearAll, ControlId::ConfirmNumber})
        setEnabled(id, digitKeypadOn_);

    // Disabling the focused Confirm Signs would hand the focus to the "7" key,
    // and the next Enter would type a 7: Confirm Number takes it instead.
    if (focusOnSignSide && !signKeypadOn_ && digitKeypadOn_)
        moveFocus(ControlId::ConfirmNumber);

    for (int count = 0; count < 5; ++count) {
        setEnabled(plusKey(count), signKeypadOn_);
        setEnabled(minusKey(count), signKeypadOn_);
    }
    setEnabled(ControlId::ConfirmSigns, signKeypadOn_);

    if (view_[ControlId::ComputerDisplay].active != signKeypadOn_)
        edit(ControlId::ComputerDisplay, Property::Active).active = signKeypadOn_;
    if (view_[ControlId::EntryDisplay].active != digitKeypadOn_)
        edit(ControlId::EntryDisplay, Property::Active).active = digitKeypadOn_;
}

bool Board::appendDigit(int digit)
{
    // This refers to the live text in view_. The new text is built as a separate string before
    // setText replaces it.
    const std::string &entry = view_[ControlId::EntryDisplay].text;
    const char pressed = char('0' + digit);
    // The refusals are tried in order and the first that fits is told: with "1234" entered,
    // another 1 is refused as a fifth digit, not as a used one.
    if (!gameflow::mayFollow(entry, pressed)) {
        // Nothing changes on the screen; a reader's user is told why.
        if (entry.size() >= 4)
            tell("refusal", std::string(text(TextId::RefuseFifthDigit)));
        else if (entry.find(pressed) != std::string::npos)
            tell("refusal", fill(TextId::RefuseUsedDigit, {std::string(1, pressed)}));
        else if (entry.empty() && pressed == '0')
            tell("refusal", std::string(text(TextId::RefuseLeadingZero)));
        return false;
    }
    setText(ControlId::EntryDisplay, entry + pressed);
    tellEntry();
    // With the focus on Confirm Number, the next Enter confirms the number instead of pressing a
    // digit key again.
    moveFocus(ControlId::ConfirmNumber);
    return true;
}

void Board::unmarkDigit(int digit)
{
    setMarked(digitKey(digit), false);
}

void Board::unmarkDigits()
{
    for (int digit = 0; digit < 10; ++digit)
        unmarkDigit(digit);
}

void Board::lightPlusSelection()
{
    // Exactly one of the five keys ends up marked as long as the selection is 0 to 4; the others
    // are cleared in the same loop.
    for (int count = 0; count < 5; ++count)
        setMarked(plusKey(count), count == plusSelected_);
}

void Board::lightMinusSelection()
{
    for (int count = 0; count < 5; ++count)
        setMarked(minusKey(count), count == minusSelected_);
}

void Board::unlightSignKeys()
{
    for (int count = 0; count < 5; ++count) {
        setMarked(plusKey(count), false);
        setMarked(minusKey(count), false);
    }
}

// ---- Clicks ------------------------------------------------------------------

void Board::digitClicked(int digit)
{
    if (stepPending_ || !digitKeypadOn_ || digit < 0 || digit > 9)
        return;
    // The key is marked only when its digit was taken, which keeps the marked keys equal to the
    // digits in the entry.
    if (appendDigit(digit))
        setMarked(digitKey(digit), true);
}

void Board::deleteClicked()
{
    if (stepPending_ || !digitKeypadOn_)
        return;
    // A copy is needed: setText compares with the stored text, so shortening that in place would
    // look like no change and not be drawn.
    std::string entry = view_[ControlId::EntryDisplay].text;
    if (entry.empty())
        return;
    const char last = entry.back();
    entry.pop_back();  // the digits differ, so only the last one goes
    // The character gives the key's number: for "127", '7' - '0' is 7, so key 7 is unmarked and
    // "12" stays.
    unmarkDigit(last - '0');
    setText(ControlId::EntryDisplay, entry);
    tellEntry();
}

void Board::clearAllClicked()
{
    if (stepPending_ || !digitKeypadOn_)
        return;
    setText(ControlId::EntryDisplay, {});
    unmarkDigits();
    // Told even if the entry was empty already, whereas Delete on an empty entry stays silent.
    tellEntry();
}

void Board::plusClicked(int count)
{
    if (stepPending_ || !signKeypadOn_ || count < 0 || count > 4)
        return;
    // Pressing the selected key again lights it as before but brings no news. This matters for the
    // keyboard, where keypadKey applies the same count repeatedly.
    const bool changed = count != plusSelected_;
    plusSelected_ = count;
    lightPlusSelection();
    if (changed)
        tellAnswer();
}

void Board::minusClicked(int count)
{
    if (stepPending_ || !signKeypadOn_ || count < 0 || count > 4)
        return;
    const bool changed = count != minusSelected_;
    minusSelected_ = count;
    lightMinusSelection();
    if (changed)
        tellAnswer();
}

void Board::confirmNumberClicked()
{
    if (stepPending_ || !digitKeypadOn_)
        return;
    // A copy, because the controller may call clearEntry while it is still using the number.
    const std::string entry = view_[ControlId::EntryDisplay].text;
    // Length is the only test needed here: appendDigit has already checked each digit as it was
    // typed.
    if (entry.size() < 4) {
        tell("refusal", std::string(text(TextId::RefuseShortEntry)));
        return;
    }
    controller_->confirmNumber(entry);
}

void Board::confirmSignsClicked()
{
    if (stepPending_ || !signKeypadOn_)
        return;
    // The selection is checked only while an answer is due; in other phases it goes to the
    // controller as it is.
    if (controller_->phase() == gameflow::Phase::Answer && !gameflow::isPossibleAnswer(plusSelected_, minusSelected_)) {
        tell("refusal", fill(TextId::RefuseAnswer, {std::to_string(plusSelected_), std::to_string(minusSelected_)}));
        return;
    }
    controller_->confirmSigns(plusSelected_, minusSelected_);
}

void Board::messageClosed()
{
    // One flag tells the two messages apart. After a repeated number the entry stands and is read
    // out again for the player to change; otherwise the controller is told that the inconsistent
    // answers were acknowledged.
    if (repeatedShown_) {
        repeatedShown_ = false;
        const std::string &entry = view_[ControlId::EntryDisplay].text;
        if (!entry.empty())
            tell("entry", fill(TextId::NewsEntryKept, {entry}));
        return;
    }
    controller_->inconsistentAcknowledged();
}

// ---- Keys --------------------------------------------------------------------

void Board::keypadKey(const Key &key)
{
    if (!digitKeypadOn_ && !signKeypadOn_)
        return;
    if (stepPending_)
        return;

    // The keyboard drives whichever keypad is on.
    if (digitKeypadOn_) {
        if (key.kind == KeyKind::KeypadDigit)
            digitClicked(key.digit);
        else if (key.kind == KeyKind::KeypadDecimal)
            deleteClicked();
        else if (key.kind == KeyKind::MainRowDigit)
            tell("refusal", std::string(text(TextId::RefuseMainRow)));
        return;
    }

    switch (key.kind) {
    case KeyKind::KeypadDecimal:
        // Back to "0 +" and "0 -". The counts must be zeroed too, or the lines after the switch
        // would apply the old ones again.
        minusClicked(0);
        plusClicked(0);
        plusKeyCount_ = 0;
        minusKeyCount_ = 0;
        break;
    case KeyKind::KeypadPlus:
        // Presses are counted: three of them select "3 +". A fifth makes the count 5, which is
        // outside 1 to 4 below, so the selection stays at 4; further presses stay at 5 until the
        // decimal key or a new answer starts over.
        plusKeyCount_ = std::min(plusKeyCount_ + 1, 5);
        break;
    case KeyKind::KeypadMinus:
        minusKeyCount_ = std::min(minusKeyCount_ + 1, 5);
        break;
    case KeyKind::MainRowDigit:
        tell("refusal", std::string(text(TextId::RefuseMainRow)));
        break;
    default:
        break;
    }
    // Every key of this phase re-applies the counted selections.
    if (plusKeyCount_ >= 1 && plusKeyCount_ <= 4)
        plusClicked(plusKeyCount_);
    // A count of 0 or 5 leaves the selection alone, so counting plus does not disturb a minus
    // chosen with the mouse.
    if (minusKeyCount_ >= 1 && minusKeyCount_ <= 4)
        minusClicked(minusKeyCount_);
}

// ---- News --------------------------------------------------------------------

void Board::tell(std::string_view topic, std::string news)
{
    // Each topic keeps only its latest news, and that moves to the end: entry, refusal, entry is
    // told as the refusal and then the last entry.
    auto same = std::find_if(pending_.begin(), pending_.end(), [&](const auto &item) { return item.first == topic; });
    if (same != pending_.end())
        pending_.erase(same);
    pending_.emplace_back(std::string(topic), std::move(news));
}

void Board::tellEntry()
{
    const std::string &entry = view_[ControlId::EntryDisplay].text;
    tell("entry", entry.empty() ? std::string(text(TextId::NewsEntryEmpty)) : fill(TextId::NewsEntry, {entry}));
}

void Board::tellAnswer()
{
    tell("answer", fill(TextId::NewsAnswer, {std::to_string(plusSelected_), std::to_string(minusSelected_)}));
}

std::string Board::takePending()
{
    // With nothing pending the result is empty, not a lone end mark, and tellPending then stays
    // silent. That happens when a dialog took the news before the scheduled callback ran.
    if (pending_.empty())
        return {};
    std::string message;
    for (const auto &[topic, news] : pending_) {
        if (!message.empty())
            message += text(TextId::NewsJoiner);
        message += news;
    }
    message += text(TextId::NewsEnd);
    pending_.clear();
    return message;
}

void Board::tellPending()
{
    const std::string message = takePending();
    if (!message.empty())
        screen_.announce(message);
}

// ---- gameflow::FrontEnd ------------------------------------------------------

void Board::resetWindow()
{
    // The finished game's dialog has nothing left to ask.
    closeOutcomes();
    clearWindow();
    tell("game", std::string(text(TextId::NewsNewGame)));
}

void Board::printHistoryLine(gameflow::Panel panel, const gameflow::HistoryEntry &entry)
{
    const ControlId id = panel == gameflow::Panel::Computer ? ControlId::ComputerPanel : ControlId::PlayerPanel;
    edit(id, Property::Lines).lines.push_back(historyLine(entry));
    // Told under the panel's name, its caption.
    const std::string name = accessibleName(control(id));
    // The panel's name serves as the topic, so a line in one panel does not replace the news of
    // the other within the same message.
    tell(name, fill(TextId::NewsHistory, {name, spokenHistoryLine(entry)}));
}

void Board::showComputerGuess(const std::string &guess)
{
    // An empty guess blanks the display without news.
    setText(ControlId::ComputerDisplay, guess);
    if (!guess.empty())
        tell("my guess", fill(TextId::NewsComputerGuess, {guess}));
}

void Board::clearEntry()
{
    // No news is told, unlike in clearAllClicked, because here the game empties the entry and not
    // the player.
    setText(ControlId::EntryDisplay, {});
    unmarkDigits();  // the used digits follow the entry
}

void Board::setStatus(gameflow::Status status)
{
    setText(ControlId::Status,
            status == gameflow::Status::Thinking ? std::string(text(TextId::Thinking)) : std::string());
}

void Board::setKeypads(Keypads keypads)
{
    // Both old states are kept before they are overwritten, since the focus below depends on what
    // was just switched on. Going from an answer straight to the digits is no new game: then only
    // switchKeypads moves the focus, and only from the sign side.
    const bool signsWereOn = signKeypadOn_;
    const bool bothWereOff = !digitKeypadOn_ && !signKeypadOn_;
    digitKeypadOn_ = keypads == Keypads::Digits;
    signKeypadOn_ = keypads == Keypads::Signs || keypads == Keypads::Answer;
    switchKeypads();

    // An answer starts from "0 +" and "0 -", with the numeric keypad's counts
    // afresh; while none is asked for, no sign key is lit.
    plusSelected_ = 0;
    // The selections are zeroed for every kind of keypads, so a new answer cannot begin with the
    // last one's signs.
    minusSelected_ = 0;
    if (keypads == Keypads::Answer) {
        plusKeyCount_ = 0;
        minusKeyCount_ = 0;
        lightPlusSelection();
        lightMinusSelection();
    } else {
        unlightSignKeys();
    }

    // The keyboard goes on at Confirm Signs when the sign keypad comes on, and at
    // Confirm Number when a new game switches the digit keypad on (from the menu as
    // after YES), so a screen reader always has a place to speak from. The refresh
    // enables the key before it takes the focus.
    if (signKeypadOn_ && !signsWereOn)
        moveFocus(ControlId::ConfirmSigns);
    else if (digitKeypadOn_ && bothWereOff)
        moveFocus(ControlId::ConfirmNumber);
}

void Board::showOutcome(gameflow::Outcome outcome, std::string_view computerNumber)
{
    WindowModel window = outcomeWindow(outcome, computerNumber);
    // The step's news goes with the dialog, to be told once the dialog is active:
    // told before, it is lost or cut off as a reader turns to the dialog.
    flushScreen();
    // Taking the news empties pending_, so a callback already scheduled finds nothing and the same
    // news is not told twice.
    window.news = takePending();
    closeOutcomes();
    openWindow(std::move(window));
}

void Board::showRepeatedNumber()
{
    flushScreen();
    // Set before the box opens, because messageClosed reads it to know which message was closed.
    repeatedShown_ = true;
    // The step's news goes with the box, as with an outcome's dialog.
    WindowModel window = messageWindow(WindowId::RepeatedNumber);
    window.news = takePending();
    openWindow(std::move(window));
}

void Board::showInconsistentAnswers()
{
    flushScreen();
    repeatedShown_ = false;
    WindowModel window = messageWindow(WindowId::InconsistentAnswers);
    window.news = takePending();
    openWindow(std::move(window));
}

void Board::beep()
{
    screen_.beep();
}

void Board::runWhenShown(std::function<void()> step)
{
    // From here until the step runs, clicks and keys on the keypads are ignored and scheduled news
    // is held back.
    stepPending_ = true;
    flushScreen();  // "Thinking..." on the screen before the analysis runs
    screen_.runWhenShown([this, step = std::move(step)] {
        // The step runs as a pass of its own: its changes reach the screen in one refresh, and the
        // end of the pass schedules the news that was held back.
        pass([&] {
            // Cleared before the step, so that a step which calls runWhenShown again leaves the
            // flag set for the next one.
            stepPending_ = false;
            step();
        });
    });
}

}  // namespace tarvik::board
