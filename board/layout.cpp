/*
 * Describes the windows as constant data: places, colours, fonts, text ids and the intents the
 * keys send. The rows of kControls stand in the order of ControlId, which lets control() use an id
 * as an index, and a compile-time check guards that order. digitKey, plusKey and minusKey lead
 * from a number to an id, while accessibleName, caption and markedWord turn a row into words. The
 * tables hold text ids instead of words, so they serve every language.
 */
#include "board/layout.h"

#include <array>
#include <cmath>

namespace tarvik::board {

using namespace colours;

namespace {

constexpr ControlId N = ControlId::None;
constexpr ControlId F1 = ControlId::ComputerFrame;
constexpr ControlId F2 = ControlId::PlayerFrame;
constexpr Side C = Side::Computer;
constexpr Side P = Side::Player;

using enum ControlId;
// Status is missing here because using enum has already made that name a ControlId; its row writes
// Kind::Status in full. A using enum for Kind as well would clash on the same name.
constexpr Kind Outline = Kind::Outline, RowNumbers = Kind::RowNumbers, Panel = Kind::Panel, Title = Kind::Title,
               Frame = Kind::Frame, Display = Kind::Display, DigitKey = Kind::DigitKey, PlusKey = Kind::PlusKey,
               MinusKey = Kind::MinusKey, Key = Kind::Key;

// clang-format off
// The whole main window; the keys and displays lie inside the frame of their half,
// but their places are given in the client area.
constexpr Control kControls[] = {
    {ComputerBorder, "Shape3", Outline, 0, C, N, TextId::None, TextId::MyProgressBorder,
     {0, 0, 1575, 2415}, kComputerText, kWindow, kWindow, fonts::kNormal, {}},
    {ComputerRows, "Label4", RowNumbers, 0, C, N, TextId::RowNumbers, TextId::MyProgressRowNumbers,
     {120, 120, 285, 1995}, kComputerText, kWindow, kWindow, fonts::kNormal, {}},
    {ComputerPanel, "Picture2", Panel, 0, C, N, TextId::None, TextId::MyProgress,
     {480, 120, 975, 1995}, kComputerText, kWindow, kWindow, fonts::kNormal, {}},
    {ComputerTitle, "Label2", Title, 0, C, N, TextId::MyProgress, TextId::MyProgress,
     {120, 2160, 1335, 255}, kComputerText, kWindow, kWindow, fonts::kNormal, {}},
    {PlayerBorder, "Shape5", Outline, 0, P, N, TextId::None, TextId::YourProgressBorder,
     {1680, 0, 1575, 2415}, kPlayerText, kWindow, kWindow, fonts::kNormal, {}},
    {PlayerRows, "Label5", RowNumbers, 0, P, N, TextId::RowNumbers, TextId::YourProgressRowNumbers,
     {1800, 120, 285, 1995}, kPlayerText, kWindow, kWindow, fonts::kNormal, {}},
    {PlayerPanel, "Picture1", Panel, 0, P, N, TextId::None, TextId::YourProgress,
     {2160, 120, 975, 1995}, kPlayerText, kWindow, kWindow, fonts::kNormal, {}},
    {PlayerTitle, "Label1", Title, 0, P, N, TextId::YourProgress, TextId::YourProgress,
     {1800, 2160, 1335, 255}, kPlayerText, kWindow, kWindow, fonts::kNormal, {}},
    {ComputerFrame, "Frame1", Frame, 0, C, N, TextId::MyGuessIs, TextId::AnswerKeypad,
     {0, 2520, 1575, 3255}, kComputerCaption, kWindow, kWindow, fonts::kNormal, {}},
    {ComputerDisplay, "Label8", Display, 0, C, F1, TextId::None, TextId::MyGuessIs,
     {120, 2760, 1335, 495}, kComputerText, kDisplayInactive, kDisplayActive, fonts::kDisplay, {}},
    {PlayerFrame, "Frame2", Frame, 0, P, N, TextId::YourGuessIs, TextId::NumberKeypad,
     {1680, 2520, 1575, 3255}, kPlayerText, kWindow, kWindow, fonts::kNormal, {}},
    {EntryDisplay, "Label10", Display, 0, P, F2, TextId::None, TextId::YourGuessIs,
     {1800, 2760, 1335, 495}, kPlayerText, kDisplayInactive, kDisplayActive, fonts::kDisplay, {}},
    {Plus4, "Command20", PlusKey, 4, C, F1, TextId::None, TextId::None, {120, 3360, 615, 300},
     kWindowText, kSignNormal, kSignSelected, fonts::kKey, {Action::PlusKey, 4}},
    {Minus4, "Command19", MinusKey, 4, C, F1, TextId::None, TextId::None, {840, 3360, 615, 300},
     kWindowText, kSignNormal, kSignSelected, fonts::kKey, {Action::MinusKey, 4}},
    {Plus3, "Command18", PlusKey, 3, C, F1, TextId::None, TextId::None, {120, 3738, 615, 300},
     kWindowText, kSignNormal, kSignSelected, fonts::kKey, {Action::PlusKey, 3}},
    {Minus3, "Command17", MinusKey, 3, C, F1, TextId::None, TextId::None, {840, 3738, 615, 300},
     kWindowText, kSignNormal, kSignSelected, fonts::kKey, {Action::MinusKey, 3}},
    {Plus2, "Command16", PlusKey, 2, C, F1, TextId::None, TextId::None, {120, 4116, 615, 300},
     kWindowText, kSignNormal, kSignSelected, fonts::kKey, {Action::PlusKey, 2}},
    {Minus2, "Command15", MinusKey, 2, C, F1, TextId::None, TextId::None, {840, 4116, 615, 300},
     kWindowText, kSignNormal, kSignSelected, fonts::kKey, {Action::MinusKey, 2}},
    {Plus1, "Command13", PlusKey, 1, C, F1, TextId::None, TextId::None, {120, 4494, 615, 300},
     kWindowText, kSignNormal, kSignSelected, fonts::kKey, {Action::PlusKey, 1}},
    {Minus1, "Command14", MinusKey, 1, C, F1, TextId::None, TextId::None, {840, 4494, 615, 300},
     kWindowText, kSignNormal, kSignSelected, fonts::kKey, {Action::MinusKey, 1}},
    {Plus0, "Command22", PlusKey, 0, C, F1, TextId::None, TextId::None, {120, 4875, 615, 300},
     kWindowText, kSignNormal, kSignSelected, fonts::kKey, {Action::PlusKey, 0}},
    {Minus0, "Command21", MinusKey, 0, C, F1, TextId::None, TextId::None, {840, 4875, 615, 300},
     kWindowText, kSignNormal, kSignSelected, fonts::kKey, {Action::MinusKey, 0}},
    {ConfirmSigns, "Command23", Key, 0, C, F1, TextId::ConfirmSigns, TextId::ConfirmSigns,
     {120, 5280, 1335, 375}, kWindowText, kSignNormal, kSignNormal, fonts::kNormal, {Action::ConfirmSigns}},
    {Digit7, "Command7", DigitKey, 7, P, F2, TextId::None, TextId::None, {1800, 3360, 375, 375},
     kWindowText, kDigitNormal, kDigitUsed, fonts::kKey, {Action::Digit, 7}},
    {Digit8, "Command8", DigitKey, 8, P, F2, TextId::None, TextId::None, {2280, 3360, 375, 375},
     kWindowText, kDigitNormal, kDigitUsed, fonts::kKey, {Action::Digit, 8}},
    {Digit9, "Command9", DigitKey, 9, P, F2, TextId::None, TextId::None, {2760, 3360, 375, 375},
     kWindowText, kDigitNormal, kDigitUsed, fonts::kKey, {Action::Digit, 9}},
    {Digit4, "Command4", DigitKey, 4, P, F2, TextId::None, TextId::None, {1800, 3840, 375, 375},
     kWindowText, kDigitNormal, kDigitUsed, fonts::kKey, {Action::Digit, 4}},
    {Digit5, "Command5", DigitKey, 5, P, F2, TextId::None, TextId::None, {2280, 3840, 375, 375},
     kWindowText, kDigitNormal, kDigitUsed, fonts::kKey, {Action::Digit, 5}},
    {Digit6, "Command6", DigitKey, 6, P, F2, TextId::None, TextId::None, {2760, 3840, 375, 375},
     kWindowText, kDigitNormal, kDigitUsed, fonts::kKey, {Action::Digit, 6}},
    {Digit1, "Command1", DigitKey, 1, P, F2, TextId::None, TextId::None, {1800, 4320, 375, 375},
     kWindowText, kDigitNormal, kDigitUsed, fonts::kKey, {Action::Digit, 1}},
    {Digit2, "Command2", DigitKey, 2, P, F2, TextId::None, TextId::None, {2280, 4320, 375, 375},
     kWindowText, kDigitNormal, kDigitUsed, fonts::kKey, {Action::Digit, 2}},
    {Digit3, "Command3", DigitKey, 3, P, F2, TextId::None, TextId::None, {2760, 4320, 375, 375},
     kWindowText, kDigitNormal, kDigitUsed, fonts::kKey, {Action::Digit, 3}},
    {Digit0, "Command10", DigitKey, 0, P, F2, TextId::None, TextId::None, {1800, 4800, 375, 375},
     kWindowText, kDigitNormal, kDigitUsed, fonts::kKey, {Action::Digit, 0}},
    {Delete, "Command11", Key, 0, P, F2, TextId::DeleteCaption, TextId::DeleteName,
     {2280, 4800, 375, 375}, kWindowText, kDigitNormal, kDigitNormal, fonts::kNormal, {Action::Delete}},
    {ClearAll, "Command24", Key, 0, P, F2, TextId::ClearCaption, TextId::ClearName,
     {2760, 4800, 375, 375}, kWindowText, kDigitNormal, kDigitNormal, fonts::kNormal, {Action::ClearAll}},
    {ConfirmNumber, "Command12", Key, 0, P, F2, TextId::ConfirmNumber, TextId::ConfirmNumber,
     {1800, 5280, 1335, 375}, kWindowText, kDigitNormal, kDigitNormal, fonts::kNormal, {Action::ConfirmNumber}},
    {Status, "Label6", Kind::Status, 0, C, N, TextId::None, TextId::StatusName, {0, 5805, 750, 195},
     kComputerText, kWindow, kWindow, fonts::kNormal, {}},
};

// A row missing, doubled or out of place stops the build, for control() would otherwise return
// another control's data without notice. ControlId::None has no row, so its value must lie outside
// the table.
constexpr bool inOrder()
{
    if (std::size(kControls) != std::size_t(kControlCount))
        return false;
    for (std::size_t i = 0; i < std::size(kControls); ++i)
        if (kControls[i].id != ControlId(i))
            return false;
    return true;
}
static_assert(inOrder(), "the layout lists every control once, in the order of ControlId");

// The size follows the rows above: the right half ends at 1680 + 1575 = 3255, and the status line
// at 5805 + 195 = 6000, 15 short of the height. A control moved beyond these edges needs a larger
// window.
constexpr MainWindowLayout kMainWindow{"Form1", TextId::ProgramName, 3255, 6015, kWindow, kControls};

constexpr MenuItem kMenu[] = {
    {"game", TextId::MenuGame, Action::None, 0},
    {"newgame", TextId::MenuNew, Action::NewGame, 1},
    {"statistics", TextId::MenuStatistics, Action::Statistics, 1},
    {"exitgame", TextId::MenuExit, Action::Exit, 1},
    {"help", TextId::MenuHelp, Action::Help, 0},
    {"about", TextId::MenuAbout, Action::About, 0},
};

constexpr Colour kBlack{0x00, 0x00, 0x00};
constexpr Colour kLabelRed{0xFF, 0x00, 0x00};
constexpr Font kDialogTitle{Face::Sans, 20, true};
constexpr Font kDialogKeyBold{Face::Sans, 11, true};

constexpr Colour kLostKeys{0x00, 0xC0, 0x00};
// The picture shares the heights 720 to 960 with the keys and fits between them: Yes ends at 120 +
// 1455 = 1575, the picture covers 1920 to 2400 and No starts at 2760.
constexpr DialogControl kLost[] = {
    {DialogKind::Label, "Label1", TextId::PlayAgain, {}, TextId::PlayAgain, {120, 120, 3495, 375},
     kLabelRed, kDialogTitle},
    {DialogKind::Picture, "Picture1", TextId::None, "wheelchair.png", TextId::WheelchairName,
     {1920, 480, 480, 480}, kBlack, kDialogKeyBold},
    {DialogKind::Yes, "Command1", TextId::Yes, {}, TextId::YesName, {120, 720, 1455, 375}, kLostKeys,
     kDialogKeyBold},
    {DialogKind::No, "Command2", TextId::No, {}, TextId::NoName, {2760, 720, 1455, 375}, kLostKeys,
     kDialogKeyBold},
};

constexpr Colour kWonKeys{0xC0, 0x00, 0x00};
constexpr DialogControl kWon[] = {
    {DialogKind::Label, "Label1", TextId::Congratulations, {}, TextId::CongratulationsName,
     {240, 120, 2535, 735}, kLabelRed, kDialogTitle, true},
    {DialogKind::Picture, "Picture2", TextId::None, "cartoonface.png", TextId::CartoonFaceName,
     {1800, 960, 480, 480}, kBlack, kDialogKeyBold},
    {DialogKind::Yes, "Command1", TextId::Yes, {}, TextId::YesName, {240, 1320, 1215, 375}, kWonKeys,
     kDialogKeyBold},
    {DialogKind::No, "Command2", TextId::No, {}, TextId::NoName, {2640, 1320, 1215, 375}, kWonKeys,
     kDialogKeyBold},
};

constexpr Colour kDrawKeys{0xC0, 0xC0, 0x00};
constexpr DialogControl kDraw[] = {
    {DialogKind::Label, "Label1", TextId::NotBadAtAll, {}, TextId::NotBadAtAllName, {0, 120, 3495, 375},
     kLabelRed, kDialogTitle},
    {DialogKind::Label, "Label2", TextId::DrawPlayAgain, {}, TextId::PlayAgain, {0, 600, 1935, 375},
     kLabelRed, kDialogTitle},
    {DialogKind::Picture, "Picture1", TextId::None, "handshake.png", TextId::HandshakeName,
     {2040, 480, 480, 480}, kBlack, fonts::kNormal},
    {DialogKind::Yes, "Command1", TextId::Yes, {}, TextId::YesName, {120, 1200, 1215, 375}, kDrawKeys,
     fonts::kNormal},
    {DialogKind::No, "Command2", TextId::No, {}, TextId::NoName, {1440, 1200, 1215, 375}, kDrawKeys,
     fonts::kNormal},
};

// Each height must cover the lowest row of its list: the keys end at 720 + 375 = 1095 of 1170
// here, at 1695 of 1875 in the won dialog and at 1575 of 1710 in the draw.
constexpr DialogLayout kLostDialog{"frmUlost", TextId::LostCaption, 4305, 1170, true, kBlack, kLabelRed, kLost};
constexpr DialogLayout kWonDialog{"frmUwin", TextId::WonCaption, 4080, 1875, true, kBlack, kLabelRed, kWon};
constexpr DialogLayout kDrawDialog{"MMdraw", TextId::DrawCaption, 2790, 1710, false, kBlack, kLabelRed, kDraw};

constexpr Font kSerifBold{Face::Serif, 11, true};
// The labels give a place only; their width and height are 0, so those rectangles must not be
// taken for the area the text covers. A row that ends in a further text id must write out the flag
// before it, since the values go by position.
constexpr DialogControl kAbout[] = {
    {DialogKind::Label, "lblTitle", TextId::AboutTitle, {}, TextId::None, {120, 120, 0, 0}, kBlack,
     fonts::kNormal},
    {DialogKind::Label, "lblDescription", TextId::AboutDescription, {}, TextId::None, {120, 405, 0, 0},
     kBlack, fonts::kNormal},
    {DialogKind::Label, "lblVersion", TextId::AboutCredit, {}, TextId::None, {120, 705, 0, 0},
     kComputerText, kSerifBold},
    {DialogKind::Label, "Label1", TextId::AboutMail, {}, TextId::AboutMailName, {2400, 705, 0, 0}, kBlack,
     kSerifBold, false, TextId::AboutMailAddress},
    {DialogKind::Picture, "picIcon", TextId::None, "photograph.png", TextId::AboutPhotoName,
     {120, 960, 2925, 1260}, kBlack, fonts::kNormal, false, TextId::AboutPhotoTip},
    {DialogKind::Ok, "cmdOK", TextId::AboutOk, {}, TextId::AboutOkName, {120, 2280, 2925, 345},
     Colour{0xC0, 0x00, 0x00}, fonts::kKey, false, TextId::AboutOkTip},
};
constexpr DialogLayout kAboutBox{"frmAbout", TextId::AboutCaption, 3150, 2760, true, Colour{0xC0, 0xFF, 0xFF},
                                 kBlack, kAbout};

constexpr MessageLayout kMessageBox{TextId::ProgramName, TextId::MessageOk, fonts::kNormal};

// Two columns of 410: the left one ends at 24 + 410 = 434, the right one runs from 462 to 872,
// where the title of kHelp ends too. Raising a height means moving the section below: helpGame
// ends at 64 + 124 = 188 and helpRules starts at 196.
constexpr HelpSection kHelpSections[] = {
    {"helpGame", TextId::HelpGameHeading, TextId::HelpGameBody, 24, 64, 410, 124},
    {"helpRules", TextId::HelpRulesHeading, TextId::HelpRulesBody, 24, 196, 410, 330},
    {"helpPlaying", TextId::HelpPlayingHeading, TextId::HelpPlayingBody, 462, 64, 410, 246},
    {"helpStrategy", TextId::HelpStrategyHeading, TextId::HelpStrategyBody, 462, 334, 410, 170},
};

// Two scales meet here: 13515 by 8190 is the window in the units of the other layouts, 897 by 541
// the page on which the title and the sections are placed. The title ends at 14 + 36 = 50, above
// the first sections at 64.
constexpr HelpLayout kHelp{
    "Form2", TextId::HelpCaption, 13515, 8190, "Picture1", {0, 0, 13515, 8175}, TextId::HelpTitle,
    897, 541, Colour{0xFF, 0xFF, 0xFF}, Colour{0x00, 0x00, 0x70}, Colour{0xFF, 0xFF, 0xFF},
    Colour{0xFF, 0xE0, 0x40}, TextId::HelpTitle, 24, 14, 848, 36, Font{Face::Sans, 26, true},
    Font{Face::Sans, 14, false}, kHelpSections};

// clang-format on

}  // namespace

// A table, not arithmetic on the id, because ControlId follows the rows of the keypad: Digit7
// comes first and Digit0 after Digit3. A number outside 0 to 9 gives None, so the -1 of a Key
// without a digit finds no key.
ControlId digitKey(int digit)
{
    constexpr ControlId keys[] = {Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9};
    return digit >= 0 && digit <= 9 ? keys[digit] : None;
}

// The ids of plus and minus keys alternate from 4 down to 0, so adding the count to Plus0 would
// hit the wrong control. A count of 5, where the board holds too many presses, gives None.
ControlId plusKey(int count)
{
    constexpr ControlId keys[] = {Plus0, Plus1, Plus2, Plus3, Plus4};
    return count >= 0 && count <= 4 ? keys[count] : None;
}

ControlId minusKey(int count)
{
    constexpr ControlId keys[] = {Minus0, Minus1, Minus2, Minus3, Minus4};
    return count >= 0 && count <= 4 ? keys[count] : None;
}

const MainWindowLayout &mainWindow()
{
    return kMainWindow;
}

// There is no range check: an id from digitKey, plusKey or minusKey must be compared with None
// before it comes here. The reference stays valid for the whole run.
const Control &control(ControlId id)
{
    return kControls[std::size_t(id)];
}

// The digit and sign keys have no text id in the table, so their names come from the index, the
// sign keys' through plural() since 1 and 2 signs may need different words. Other rows use their
// spoken name, or the caption when they have none: Delete shows DeleteCaption but is read as
// DeleteName.
std::string accessibleName(const Control &c)
{
    const std::string count = std::to_string(c.index);
    switch (c.kind) {
    case Kind::DigitKey:
        return count;
    case Kind::PlusKey:
        return plural(TextId::PlusSigns, c.index);
    case Kind::MinusKey:
        return plural(TextId::MinusSigns, c.index);
    default:
        return std::string(text(c.accessibleName != TextId::None ? c.accessibleName : c.caption));
    }
}

// Digits are shown bare, while the count of a sign key goes through a catalogue pattern. The
// result is a copy in the language of the moment, so it must be fetched again after useLanguage.
std::string caption(const Control &c)
{
    switch (c.kind) {
    case Kind::DigitKey:
        return std::to_string(c.index);
    case Kind::PlusKey:
        return fill(TextId::PlusCaption, {std::to_string(c.index)});
    case Kind::MinusKey:
        return fill(TextId::MinusCaption, {std::to_string(c.index)});
    default:
        return std::string(text(c.caption));
    }
}

// The same mark means two things: a digit is already used in the entry, a sign key is the selected
// count. Other controls give an empty view.
std::string_view markedWord(const Control &c)
{
    switch (c.kind) {
    case Kind::DigitKey:
        return text(TextId::UsedMark);
    case Kind::PlusKey:
    case Kind::MinusKey:
        return text(TextId::SelectedMark);
    default:
        return {};
    }
}

std::span<const MenuItem> menu()
{
    return kMenu;
}

// Chooses black or white, whichever contrasts more with the face. For the green {0, 0xC0, 0} the
// luminance is about 0.377, giving 8.5 against black and 2.5 against white, so black; for the red
// {0xC0, 0, 0} it is about 0.112, giving 3.2 and 6.5, so white.
Colour focusRing(Colour face)
{
    // Channels are gamma-coded, so they are made linear before they are weighed; 0 to 10 take the
    // straight part of the curve, 11 and up the power.
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(face.r) + 0.7152 * linear(face.g) + 0.0722 * linear(face.b);
    // The added 0.05 keeps the division defined for a black face, where luminance is 0: the ratios
    // are then 1 and 21, and white wins. On a tie black is taken.
    const double againstBlack = (luminance + 0.05) / 0.05;
    const double againstWhite = 1.05 / (luminance + 0.05);
    return againstBlack >= againstWhite ? Colour{0, 0, 0} : Colour{0xFF, 0xFF, 0xFF};
}

// Without a default, a compiler that checks switches can point out an outcome added later. Draw
// leaves the switch for the final return, which gives every path a result.
const DialogLayout &outcomeDialog(gameflow::Outcome outcome)
{
    switch (outcome) {
    case gameflow::Outcome::Lost:
        return kLostDialog;
    case gameflow::Outcome::Won:
        return kWonDialog;
    case gameflow::Outcome::Draw:
        break;
    }
    return kDrawDialog;
}

const DialogLayout &aboutBox()
{
    return kAboutBox;
}
const MessageLayout &messageBox()
{
    return kMessageBox;
}
const HelpLayout &helpWindow()
{
    return kHelp;
}

}  // namespace tarvik::board
