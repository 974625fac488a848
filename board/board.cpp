/*
 * Keeps the state of the window's controls and turns intents and keys into changes of that state,
 * calls on the game controller and spoken news. Clicks and keys run inside pass(); the setters
 * note what changed, and when the outermost pass ends the screen gets one refresh and the news is
 * queued for one announcement. The controller answers through the FrontEnd methods, which use the
 * same setters. While a step given to runWhenShown() is waiting, stepPending_ makes the keypads
 * ignore input and holds queued news back.
 */
#include "board/board.h"

#include "gameflow/entry.h"
#include "gameflow/gamestate.h"

#include <algorithm>

namespace tarvik::board {

using gameflow::Keypads;

// Keys light up by `marked` and displays by `active`; the other flag has no effect on either, and
// the remaining kinds keep their plain colour.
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

// The number is the first run of non-spaces, and the signs are counted over the whole line: "1234
// ++-" gives 1234, two plus and one minus.
std::string spokenHistoryLine(std::string_view line)
{
    const auto start = line.find_first_not_of(' ');
    std::string number;
    // With no space after the number, find() returns npos and substr() simply takes the rest of
    // the line. A blank line leaves the number empty.
    if (start != std::string_view::npos)
        number = std::string(line.substr(start, line.find(' ', start) - start));
    const auto plus = std::count(line.begin(), line.end(), '+');
    const auto minus = std::count(line.begin(), line.end(), '-');
    if (plus == 0 && minus == 0)
        return fill(TextId::NewsNoSigns, {number});
    std::string spoken = number;
    if (plus > 0)
        spoken += ", " + fill(TextId::NewsPlus, {std::to_string(plus)});
    if (minus > 0)
        spoken += ", " + fill(TextId::NewsMinus, {std::to_string(minus)});
    return spoken;
}

Board::Board(Screen &screen) : Board(screen, std::make_unique<gameflow::ClockRandom>(), nullptr) {}

// The caller keeps ownership of `random`; only the other public constructor makes a source that
// the board owns.
Board::Board(Screen &screen, gameflow::RandomSource &random) : Board(screen, nullptr, &random) {}

// One of `own` and `random` must be non-null: without `own`, `random` is dereferenced unchecked.
Board::Board(Screen &screen, std::unique_ptr<gameflow::RandomSource> own, gameflow::RandomSource *random)
    : screen_(screen), ownRandom_(std::move(own))
{
    gameflow::FrontEnd &frontEnd = *this;
    // Tests ownRandom_, not `own`, which has been moved from by now.
    controller_ = std::make_unique<gameflow::Controller>(frontEnd, ownRandom_ ? *ownRandom_ : *random);
    for (const Control &c : mainWindow().controls) {
        ControlState &state = view_[c.id];
        if (c.kind == Kind::RowNumbers || c.kind == Kind::Title || c.kind == Kind::Frame || c.kind == Kind::Key
            || c.kind == Kind::DigitKey || c.kind == Kind::PlusKey || c.kind == Kind::MinusKey)
            state.text = caption(c);
    }
}

Board::~Board() = default;

// Runs outside pass(), so it flushes the screen itself. form_load() asks the screen for the
// focused control, so the screen must be able to answer by now.
void Board::start()
{
    form_load();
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
    // Passes may nest: the depth then goes 1, 2, 1, 0, and only the return to 0 refreshes the
    // screen and queues the news.
    ++depth_;
    body();
    --depth_;
    if (depth_ == 0)
        endOfPass();
}

void Board::endOfPass()
{
    flushScreen();
    scheduleNews();
}

void Board::scheduleNews()
{
    // One callback at a time is enough, since news added before it runs is told along with the
    // rest.
    if (pending_.empty() || newsScheduled_)
        return;
    // Set before the call: if the screen ran the callback at once and the flag were set
    // afterwards, it would stay set and no later news would be scheduled.
    newsScheduled_ = true;
    screen_.later([this] {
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
    // The changes and the focus are taken and reset before refresh(), so anything noted while the
    // screen refreshes is kept for the next flush and not wiped.
    const Changes changed = std::move(changed_);
    const ControlId focus = focus_;
    changed_.clear();
    focus_ = ControlId::None;
    screen_.refresh(view_, changed, focus);
}

void Board::act(Intent intent)
{
    if (ending_)
        return;
    pass([&] {
        switch (intent.action) {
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
            screen_.closeOutcome();
            break;
        case Action::Exit:
        case Action::No:
            // Set before quit(), so that clicks and keys arriving during the shutdown no longer
            // reach the game.
            ending_ = true;
            screen_.quit();
            break;
        case Action::Help:
            screen_.openHelp();
            break;
        case Action::About:
            screen_.openAbout();
            break;
        case Action::MessageClosed:
            messageClosed();
            break;
        case Action::EnterUnclaimed:
            // Enter that no key took confirms what the keyboard is driving.
            if (!stepPending_ && digitKeypadOn)
                confirmNumberClicked();
            else if (!stepPending_ && signKeypadOn)
                confirmSignsClicked();
            break;
        }
    });
}

// Swallow is returned only for the repeats that isRepeatThatActs() picks out. A key the board has
// acted on is still passed on.
KeyResult Board::key(const Key &key)
{
    if (isRepeatThatActs(key))
        return KeyResult::Swallow;
    if (ending_)
        return KeyResult::PassOn;
    pass([&] { keyHandler(key); });
    return KeyResult::PassOn;
}

// ---- Control state -----------------------------------------------------------

ControlState &Board::edit(ControlId id, Property what)
{
    // Each pair of control and property is listed once. If the entry goes from "12" to "123" and
    // then to "" before a flush, the list holds one Text change and view_ holds the last value.
    const Change change{id, what};
    if (std::find(changed_.begin(), changed_.end(), change) == changed_.end())
        changed_.push_back(change);
    return view_[id];
}

void Board::setText(ControlId id, std::string text)
{
    // Writing an equal value records nothing, so a pass that alters nothing causes no refresh. The
    // other setters work the same way.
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

void Board::form_load()
{
    setText(ControlId::ComputerDisplay, {});
    setText(ControlId::EntryDisplay, {});
    for (ControlId panel : {ControlId::ComputerPanel, ControlId::PlayerPanel})
        if (!view_[panel].lines.empty())
            edit(panel, Property::Lines).lines.clear();
    initiatebuttons();
    // Both keypads go off here, so when the controller next turns the digits on, setKeypads() sees
    // that both were off and moves the focus to Confirm Number.
    setKeypads(Keypads::Off);
}

// Brings the keys and displays into line with digitKeypadOn and signKeypadOn, which must already
// hold their new values.
void Board::keylock()
{
    // The setters below change only view_, so the screen still reports where the focus was before
    // the switch.
    const ControlId focused = screen_.focusedControl();
    const bool focusOnSignSide = focused != ControlId::None && control(focused).parent == ControlId::ComputerFrame;

    for (int digit = 0; digit < 10; ++digit)
        setEnabled(digitKey(digit), digitKeypadOn);
    for (ControlId id : {ControlId::Delete, ControlId::ClearAll, ControlId::ConfirmNumber})
        setEnabled(id, digitKeypadOn);

    // Disabling the focused Confirm Signs would hand the focus to the "7" key,
    // and the next Enter would type a 7: Confirm Number takes it instead.
    if (focusOnSignSide && !signKeypadOn && digitKeypadOn)
        moveFocus(ControlId::ConfirmNumber);

    for (int count = 0; count < 5; ++count) {
        setEnabled(plusKey(count), signKeypadOn);
        setEnabled(minusKey(count), signKeypadOn);
    }
    setEnabled(ControlId::ConfirmSigns, signKeypadOn);

    if (view_[ControlId::ComputerDisplay].active != signKeypadOn)
        edit(ControlId::ComputerDisplay, Property::Active).active = signKeypadOn;
    if (view_[ControlId::EntryDisplay].active != digitKeypadOn)
        edit(ControlId::EntryDisplay, Property::Active).active = digitKeypadOn;
}

// Returns whether the digit was taken; digitClicked() marks the key only then, which keeps the
// marked keys equal to the digits in the entry.
bool Board::displaybutton(int digit)
{
    const std::string &entry = view_[ControlId::EntryDisplay].text;
    const char pressed = char('0' + digit);
    // The reasons are tested in order, so a refused 1 after "1234" is explained as a fifth digit,
    // not as a used one.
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
    // Left on the digit key just clicked, the focus would let the next Enter press that digit
    // again.
    moveFocus(ControlId::ConfirmNumber);
    return true;
}

void Board::recolorbutton(int digit)
{
    // This only takes the mark away; digitClicked() sets it.
    setMarked(digitKey(digit), false);
}

void Board::initiatebuttons()
{
    for (int digit = 0; digit < 10; ++digit)
        recolorbutton(digit);
}

void Board::paintmeonly()
{
    // Works like a radio group: with plusSelected_ at 2, key 2 is lit and the other four go dark.
    // paintmeonly2() does the same for the minus keys.
    for (int count = 0; count < 5; ++count)
        setMarked(plusKey(count), count == plusSelected_);
}

void Board::paintmeonly2()
{
    for (int count = 0; count < 5; ++count)
        setMarked(minusKey(count), count == minusSelected_);
}

void Board::unlightSignKeys()
{
    // Only the lights go out; plusSelected_ and minusSelected_ are left to the caller.
    for (int count = 0; count < 5; ++count) {
        setMarked(plusKey(count), false);
        setMarked(minusKey(count), false);
    }
}

// ---- Clicks ------------------------------------------------------------------

void Board::digitClicked(int digit)
{
    if (stepPending_ || !digitKeypadOn || digit < 0 || digit > 9)
        return;
    if (displaybutton(digit))
        setMarked(digitKey(digit), true);
}

void Board::deleteClicked()
{
    if (stepPending_ || !digitKeypadOn)
        return;
    std::string entry = view_[ControlId::EntryDisplay].text;
    if (entry.empty())
        return;
    // Read before pop_back(), to know which key to free: "123" becomes "12" and key 3 loses its
    // mark.
    const char last = entry.back();
    entry.pop_back();  // the digits differ, so only the last one goes
    recolorbutton(last - '0');
    setText(ControlId::EntryDisplay, entry);
    tellEntry();
}

void Board::clearAllClicked()
{
    if (stepPending_ || !digitKeypadOn)
        return;
    // Unlike Delete, this speaks even when the entry was already empty.
    setText(ControlId::EntryDisplay, {});
    initiatebuttons();
    tellEntry();
}

void Board::plusClicked(int count)
{
    if (stepPending_ || !signKeypadOn || count < 0 || count > 4)
        return;
    // Decides only whether there is news. keyHandler() selects the same count again on later keys,
    // and without this test each of them would queue the answer anew.
    const bool changed = count != plusSelected_;
    plusSelected_ = count;
    paintmeonly();
    if (changed)
        tellAnswer();
}

void Board::minusClicked(int count)
{
    if (stepPending_ || !signKeypadOn || count < 0 || count > 4)
        return;
    const bool changed = count != minusSelected_;
    minusSelected_ = count;
    paintmeonly2();
    if (changed)
        tellAnswer();
}

void Board::confirmNumberClicked()
{
    if (stepPending_ || !digitKeypadOn)
        return;
    // A copy, because the controller may call clearEntry(), which would empty a reference into
    // view_ while the number is still in use.
    const std::string entry = view_[ControlId::EntryDisplay].text;
    if (entry.size() < 4) {
        tell("refusal", std::string(text(TextId::RefuseShortEntry)));
        return;
    }
    controller_->confirmNumber(entry);
}

void Board::confirmSignsClicked()
{
    if (stepPending_ || !signKeypadOn)
        return;
    // A rejected pair leaves the keypad on and the selection as it was, so the player can correct
    // it. Outside Phase::Answer the selection goes to the controller without this test.
    if (controller_->phase() == gameflow::Phase::Answer && !gameflow::isPossibleAnswer(plusSelected_, minusSelected_)) {
        tell("refusal", fill(TextId::RefuseAnswer, {std::to_string(plusSelected_), std::to_string(minusSelected_)}));
        return;
    }
    controller_->confirmSigns(plusSelected_, minusSelected_);
}

// Both message boxes end here, and repeatedShown_ tells them apart. After the repeated-number box
// the entry is read out again; after the other one the controller is told.
void Board::messageClosed()
{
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

void Board::keyHandler(const Key &key)
{
    if (!digitKeypadOn && !signKeypadOn)
        return;
    if (stepPending_)
        return;

    // The keyboard drives whichever keypad is on.
    if (digitKeypadOn) {
        // While digits are asked for, the decimal key deletes the last digit; in the sign phase
        // below it resets both counts to zero.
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
        // The key counts must be cleared along with the selections: a plusKeyCount left at 3 would
        // select "3 +" again at the end of this function.
        minusClicked(0);
        plusClicked(0);
        plusKeyCount = 0;
        minusKeyCount = 0;
        break;
    case KeyKind::KeypadPlus:
        // Each press raises the count, so three presses select "3 +". It stops at 5, which selects
        // nothing: after a fifth press "4 +" stays selected until the counts are reset.
        plusKeyCount = std::min(plusKeyCount + 1, 5);
        break;
    case KeyKind::KeypadMinus:
        minusKeyCount = std::min(minusKeyCount + 1, 5);
        break;
    case KeyKind::MainRowDigit:
        tell("refusal", std::string(text(TextId::RefuseMainRow)));
        break;
    default:
        break;
    }
    // Every key of this phase re-applies the counted selections.
    if (plusKeyCount >= 1 && plusKeyCount <= 4)
        plusClicked(plusKeyCount);
    if (minusKeyCount >= 1 && minusKeyCount <= 4)
        minusClicked(minusKeyCount);
}

// ---- News --------------------------------------------------------------------

void Board::tell(std::string_view topic, std::string news)
{
    // New news replaces the old of the same topic and moves to the end. Typing 1, 2 and 3 before
    // anything is told leaves a single "entry" item, for 123.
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
    if (pending_.empty())
        return {};
    // Items "A" and "B" become "A. B."; the topics are not spoken.
    std::string message;
    for (const auto &[topic, news] : pending_) {
        if (!message.empty())
            message += ". ";
        message += news;
    }
    message += '.';
    // Emptied, so news handed to a dialog is not told a second time by a callback already
    // scheduled.
    pending_.clear();
    return message;
}

void Board::tellPending()
{
    // Can be empty, when a dialog took the news after this call was scheduled.
    const std::string message = takePending();
    if (!message.empty())
        screen_.announce(message);
}

// ---- gameflow::FrontEnd ------------------------------------------------------

void Board::resetWindow()
{
    // The finished game's dialog has nothing left to ask.
    screen_.closeOutcome();
    form_load();
    tell("game", std::string(text(TextId::NewsNewGame)));
}

void Board::printHistoryLine(gameflow::Panel panel, const std::string &line)
{
    const ControlId id = panel == gameflow::Panel::Computer ? ControlId::ComputerPanel : ControlId::PlayerPanel;
    // Goes straight to edit(), with no comparison, since an added line is always a change.
    edit(id, Property::Lines).lines.push_back(line);
    // Told under the panel's name, its caption.
    const std::string name = accessibleName(control(id));
    // The panel's name is also the topic, so lines for different panels are both told, while of
    // two lines for one panel only the later remains.
    tell(name, fill(TextId::NewsHistory, {name, spokenHistoryLine(line)}));
}

void Board::showComputerGuess(const std::string &guess)
{
    setText(ControlId::ComputerDisplay, guess);
    // An empty guess clears the display without a word.
    if (!guess.empty())
        tell("my guess", fill(TextId::NewsComputerGuess, {guess}));
}

void Board::clearEntry()
{
    // Nothing is told here, unlike in clearAllClicked(), where the player asked for it.
    setText(ControlId::EntryDisplay, {});
    initiatebuttons();  // the used digits follow the entry
}

void Board::setStatus(gameflow::Status status)
{
    setText(ControlId::Status,
            status == gameflow::Status::Thinking ? std::string(text(TextId::Thinking)) : std::string());
}

void Board::setKeypads(Keypads keypads)
{
    // The old state is read before the flags are overwritten, as the focus rules at the end
    // compare the two.
    const bool signsWereOn = signKeypadOn;
    const bool bothWereOff = !digitKeypadOn && !signKeypadOn;
    digitKeypadOn = keypads == Keypads::Digits;
    // Signs and Answer both enable the sign keys, but only Answer lights the zeros and restarts
    // the key counts. Going from one to the other leaves the focus alone.
    signKeypadOn = keypads == Keypads::Signs || keypads == Keypads::Answer;
    keylock();

    // An answer starts from "0 +" and "0 -", with the numeric keypad's counts
    // afresh; while none is asked for, no sign key is lit.
    plusSelected_ = 0;
    minusSelected_ = 0;
    if (keypads == Keypads::Answer) {
        plusKeyCount = 0;
        minusKeyCount = 0;
        paintmeonly();
        paintmeonly2();
    } else {
        unlightSignKeys();
    }

    // The keyboard goes on at Confirm Signs when the sign keypad comes on, and at
    // Confirm Number when a new game switches the digit keypad on (from the menu as
    // after YES), so a screen reader always has a place to speak from. The refresh
    // enables the key before it takes the focus.
    if (signKeypadOn && !signsWereOn)
        moveFocus(ControlId::ConfirmSigns);
    else if (digitKeypadOn && bothWereOff)
        moveFocus(ControlId::ConfirmNumber);
}

void Board::showOutcome(gameflow::Outcome outcome, std::string_view computerNumber)
{
    std::string caption(text(outcomeDialog(outcome).caption));
    // Only the lost game's caption ends with the computer's number.
    if (outcome == gameflow::Outcome::Lost)
        caption += computerNumber;
    // The step's news goes with the dialog, to be told once the dialog is active:
    // told before, it is lost or cut off as a reader turns to the dialog.
    flushScreen();
    screen_.openOutcome(outcome, caption, takePending());
}

void Board::showRepeatedNumber()
{
    flushScreen();
    // Set before the box opens, so messageClosed() finds it even if the box is closed before
    // openMessage() returns.
    repeatedShown_ = true;
    // The step's news goes with the box, as with an outcome's dialog.
    screen_.openMessage(Message::RepeatedNumber, std::string(text(TextId::RepeatedNumber)), takePending());
}

void Board::showInconsistentAnswers()
{
    flushScreen();
    // Makes messageClosed() pass the closing of this box on to the controller.
    repeatedShown_ = false;
    screen_.openMessage(Message::InconsistentAnswers, std::string(text(TextId::InconsistentAnswers)), takePending());
}

void Board::beep()
{
    screen_.beep();
}

void Board::runWhenShown(std::function<void()> step)
{
    // From here until the step starts, digits, signs and confirmations are ignored, so the player
    // cannot alter the position under analysis.
    stepPending_ = true;
    flushScreen();  // "Thinking..." on the screen before the analysis runs
    screen_.runWhenShown([this, step = std::move(step)] {
        // The step runs as a pass of its own, so its changes and news go out together when it
        // ends.
        pass([&] {
            // Cleared before the step runs: the step may call runWhenShown() again, and clearing
            // afterwards would wipe out the flag set for that new step.
            stepPending_ = false;
            step();
        });
    });
}

}  // namespace tarvik::board
